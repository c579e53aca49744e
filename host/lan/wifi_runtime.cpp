/*
 * Builds the status answer from the shared state, which it only reads: sessions no longer active
 * are left out of the copy.
 */
#include "lan/wifi_runtime.hpp"

namespace korvel {

namespace {

constexpr std::uint64_t kInactiviteMaxMs = 300000;

bool sessionActive(const nlohmann::json& session, std::uint64_t maintenantMs) {
    if (session.value("revoquee", false)) return false;
    const auto expire = session.find("expire_le_ms");
    // An expiry equal to the current time has already passed; a missing or negative one also makes
    // the session inactive.
    if (expire == session.end() || !expire->is_number_unsigned() || expire->get<std::uint64_t>() <= maintenantMs)
        return false;
    const auto activite = session.find("derniere_activite_ms");
    const std::uint64_t derniere =
        activite != session.end() && activite->is_number_unsigned() ? activite->get<std::uint64_t>() : 0;
    // The first test keeps the unsigned subtraction from wrapping when the last activity lies
    // ahead of the clock; a gap of 300000 is still active, 300001 is not.
    return maintenantMs < derniere || maintenantMs - derniere <= kInactiviteMaxMs;
}

}  // namespace

nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs) {
    nlohmann::json sessions = nlohmann::json::array();
    for (const auto& session : etat.sessions)
        if (sessionActive(session, maintenantMs)) sessions.push_back(session);
    return {
        {"actif", actif},
        {"ip", etat.ip},
        {"port", etat.port},
        {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
        {"sessions", std::move(sessions)},
        {"revision", etat.revision},
    };
}

}  // namespace korvel
