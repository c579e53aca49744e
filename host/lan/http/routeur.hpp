#pragma once
// Picks the handler of a request from a table of method and exact path. The JSON routes build their answer
// under the state's lock; the caller writes it after the lock is released, so a slow reader never
// holds up the other devices.
#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/http/requete_http.hpp"
#include "lan/systeme/services.hpp"

namespace korvel {

inline constexpr std::string_view kNomOrganismeParDefaut = "Mon Entreprise";

ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services);

}  // namespace korvel
