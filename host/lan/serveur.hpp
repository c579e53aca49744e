#pragma once
// Start and stop of the local network server.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "commun/resultat.hpp"
#include "lan/etat/wifi_runtime.hpp"

namespace korvel {

inline constexpr std::uint16_t kPortsEssayes = 10;
inline constexpr std::size_t kFilsTraitementMin = 2;
inline constexpr std::size_t kFilsTraitementMax = 4;

// StatutServeurWifi: the answer of the start and status commands.
nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs);

// `demarrer_serveur_wifi`: the status with `actif` true, or the French refusal.
Resultat<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson);

// `arreter_serveur_wifi`: clears the running flag, closes the listener and every connection at
// once, so that no client can keep the server's places after a stop. Returns without waiting.
void arreterServeurWifi(WifiRuntime& runtime);

// For tests and the windowless companion: after a stop, waits for the event loop and its workers.
void attendreArretServeurWifi(WifiRuntime& runtime);

std::size_t connexionsEnCours(const WifiRuntime& runtime);

}  // namespace korvel
