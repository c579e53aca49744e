#pragma once
// The routes through which a team member gets a session: the salt of an account, joining with an
// invitation code, login (with the first-access personalisation) and logout. Each runs under the
// server's lock.
#include <cstdint>
#include <string_view>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/systeme/services.hpp"

namespace korvel {

// GET "/api/wifi/salt" with the raw query text.
ReponseHttp reponseSel(const WifiState& etat, std::string_view requete);

// POST "/api/wifi/rejoindre".
ReponseHttp reponseRejoindre(WifiState& etat, std::string_view corps, std::uint64_t maintenantMs);

// POST "/api/wifi/login"; writes the state file once the session exists.
ReponseHttp reponseConnexion(EtatPartage& partage, std::string_view corps, std::uint64_t maintenantMs,
                             const ServicesSysteme& services);

// POST "/api/wifi/logout": always 200.
ReponseHttp reponseDeconnexion(WifiState& etat, std::string_view jeton, const LectureEnvironnement& environnement);

}  // namespace korvel
