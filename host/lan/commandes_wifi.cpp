/*
 * Registers the server's status command on the bridge; its handler reads the shared state under
 * the lock, at the current time, and returns the status as compact JSON text.
 */
#include "lan/commandes_wifi.hpp"

#include "commun/horloge.hpp"
#include "commun/json_compact.hpp"

namespace korvel {

void enregistrerCommandesWifi(TableCommandes& table, std::shared_ptr<WifiRuntime> runtime) {
    table.enregistrer({"etat_serveur_wifi", {}, [runtime](const nlohmann::json&) -> Resultat<nlohmann::json> {
                           std::lock_guard verrou(runtime->partage->verrou);
                           return nlohmann::json(jsonCompact(
                               statutServeurWifi(runtime->partage->etat, runtime->actif.load(), maintenantMs())));
                       }});
}

}  // namespace korvel
