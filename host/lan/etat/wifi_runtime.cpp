#include "lan/etat/wifi_runtime.hpp"

#include "lan/systeme/boucle_reseau.hpp"

namespace korvel {

WifiRuntime::WifiRuntime(ServicesSysteme servicesSysteme)
    : services(std::make_shared<const ServicesSysteme>(std::move(servicesSysteme))) {}

WifiRuntime::~WifiRuntime() {
    actif.store(false);
    std::lock_guard verrou(verrouCycle);
    boucle.reset();
}

}  // namespace korvel
