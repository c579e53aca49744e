#pragma once
// Start, stop and the accept loop of the local network server.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "commun/resultat.hpp"
#include "lan/etat/wifi_runtime.hpp"

namespace korvel {

inline constexpr std::uint16_t kPortsEssayes = 10;
// How long the accept loop waits for a connection before looking at the running flag again.
inline constexpr std::chrono::milliseconds kAttenteAcceptation{30};
inline constexpr std::chrono::milliseconds kPauseApresErreur{60};
// Connection threads that have answered and wait for the next connection, at most: enough for the
// few devices that refresh together.
inline constexpr std::size_t kMaxFilsEnReserve = 8;

// StatutServeurWifi: the answer of the start and status commands.
nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs);

// `demarrer_serveur_wifi`: the status with `actif` true, or the French refusal.
Resultat<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson);

// `arreter_serveur_wifi`: clears the running flag (the accept loop notices it within one wait) and
// ends the connections being served, so that no client can keep the server's places after a stop.
void arreterServeurWifi(WifiRuntime& runtime);

// For tests and the windowless companion: waits for the accept thread and every connection. The
// threads kept waiting for a next connection have been told to end by then and do so at once.
void attendreArretServeurWifi(WifiRuntime& runtime);

std::size_t connexionsEnCours(const WifiRuntime& runtime);

}  // namespace korvel
