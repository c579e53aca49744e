#include "lan/etat/wifi_runtime.hpp"

namespace korvel {

WifiRuntime::WifiRuntime(ServicesSysteme servicesSysteme)
    : services(std::make_shared<const ServicesSysteme>(std::move(servicesSysteme))) {}

WifiRuntime::~WifiRuntime() {
    actif.store(false);
    std::lock_guard verrou(verrouCycle);
    if (filAcceptation.joinable()) filAcceptation.join();
}

}  // namespace korvel
