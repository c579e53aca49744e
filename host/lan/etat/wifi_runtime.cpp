/*
 * Ends the accept thread when the runtime is destroyed, and builds the status object from the
 * state it is given.
 */
#include "lan/etat/wifi_runtime.hpp"

#include "lan/sessions/sessions.hpp"

namespace korvel {

WifiRuntime::WifiRuntime(ServicesSysteme servicesSysteme)
    : services(std::make_shared<const ServicesSysteme>(std::move(servicesSysteme))) {}

WifiRuntime::~WifiRuntime() {
    // Must precede the join, which would otherwise wait on a thread still told to run.
    actif.store(false);
    std::lock_guard verrou(verrouCycle);
    if (filAcceptation.joinable()) filAcceptation.join();
}

nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs) {
    return {
        {"actif", actif},
        {"ip", etat.ip},
        {"port", etat.port},
        {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
        {"sessions", sessionsActives(etat, maintenantMs)},
        {"revision", etat.revision},
    };
}

}  // namespace korvel
