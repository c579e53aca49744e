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

// The bodies are parsed before the lock is taken: a large body must not hold up the other devices.

// POST "/api/wifi/rejoindre".
ReponseHttp reponseRejoindre(WifiState& etat, const nlohmann::json& corps, std::uint64_t maintenantMs);

// POST "/api/wifi/login", as a change handed to the state's writer; asks for the state file once
// the session exists. A login that changes the account (first access) or uses an invitation sets
// `annulation`: it is answered 200 only once that is on file, else taken back and answered
// `refusConnexionNonEcrite`. Wrong credentials are counted per identifier and client address, so
// that nobody can lock an account out from elsewhere.
ReponseHttp reponseConnexion(EtatPartage& partage, const nlohmann::json& corps, std::string_view adresseClient,
                             std::uint64_t maintenantMs, const ServicesSysteme& services, Annulation& annulation);

// 503: the login could not be written, nothing of it is kept.
ReponseHttp refusConnexionNonEcrite(std::string_view raison);

// POST "/api/wifi/logout": always 200.
ReponseHttp reponseDeconnexion(EtatPartage& partage, std::string_view jeton, std::uint64_t maintenantMs,
                               const LectureEnvironnement& environnement);

}  // namespace korvel
