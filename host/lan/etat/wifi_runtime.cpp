/*
 * Ties the state file's writer to the shared state and its lock, and releases the event loop at
 * destruction.
 */
#include "lan/etat/wifi_runtime.hpp"

#include "lan/etat/fichier_etat.hpp"
#include "lan/systeme/boucle_reseau.hpp"

namespace korvel {

EtatPartage::EtatPartage(RemplacementFichier remplacerFichier)
    : ecrivain(
          verrou, [this] { return serialiserEtatWifi(etat); }, std::move(remplacerFichier)) {}

// `partage` is declared before `services`, so `remplacerFichier` is read before the whole
// structure is moved away.
WifiRuntime::WifiRuntime(ServicesSysteme servicesSysteme)
    : partage(std::make_shared<EtatPartage>(servicesSysteme.remplacerFichier)),
      services(std::make_shared<const ServicesSysteme>(std::move(servicesSysteme))) {}

WifiRuntime::~WifiRuntime() {
    actif.store(false);
    std::lock_guard verrou(verrouCycle);
    boucle.reset();
}

}  // namespace korvel
