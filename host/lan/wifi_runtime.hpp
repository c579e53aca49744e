#pragma once
// Shared state of the local network server. Created stopped before the window opens and kept for
// the life of the process: stopping the server only clears the running flag.
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvel {

inline constexpr std::uint16_t kPortWifiParDefaut = 47820;

struct WifiState {
    std::string app_nom = "KORVEL";
    std::string app_version = "2.1.0";
    std::string identifiant_paquet = "com.korvel.app";
    std::vector<nlohmann::json> comptes;
    std::vector<nlohmann::json> invitations;
    std::vector<nlohmann::json> tombstones;
    std::vector<nlohmann::json> sessions;
    std::vector<nlohmann::json> mutations;
    std::vector<std::string> applied_op_uuids;
    std::string ip = "127.0.0.1";
    nlohmann::json structure = nlohmann::json::object();
    std::map<std::string, nlohmann::json> tables;
    std::uint64_t revision = 1;
    std::uint16_t port = kPortWifiParDefaut;
    bool comptes_modifies = false;
    bool invitations_modifiees = false;
};

struct EtatPartage {
    std::mutex verrou;
    WifiState etat;
};

struct WifiRuntime {
    std::atomic<bool> actif{false};
    std::shared_ptr<EtatPartage> partage = std::make_shared<EtatPartage>();
};

// StatutServeurWifi: the answer of the start and status commands.
nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs);

}  // namespace korvel
