#pragma once
// Picks the handler of a request from a table of method and exact path. The JSON routes build their answer
// under the state's lock; the caller writes it after the lock is released, so a slow reader never
// holds up the other devices.
#include <functional>
#include <optional>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/http/requete_http.hpp"
#include "lan/systeme/services.hpp"

namespace korvel {

inline constexpr std::string_view kNomOrganismeParDefaut = "Mon Entreprise";

// What can be refused from the headers alone, before the body is read: a foreign "Host" or
// "Origin", an API POST not declared as JSON, a change without a valid session, a join from an
// address that guessed too many codes.
std::optional<ReponseHttp> refusAvantCorps(const RequeteHttp& requete, EtatPartage& partage,
                                           const ServicesSysteme& services);

// Runs `refusAvantCorps` first, then the route; writes the state file after the lock is released.
ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services);

using RepondreRequete = std::function<void(ReponseHttp)>;

// The same, without holding the calling thread while a change waits for its group's write:
// `repondre` gets the answer, on this thread or later on the thread that led the group (without the
// lock). The request stays alive and untouched until then.
void routerRequeteDifferee(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services,
                           RepondreRequete repondre);

}  // namespace korvel
