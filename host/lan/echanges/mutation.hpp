#pragma once
// POST "/api/wifi/mutate": a team member's change, checked against the session, the account's
// role, the module tables and the record's version, then applied to the server's copy and queued
// for the main device.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

inline constexpr std::size_t kMaxOperationsRetenues = 1000;

// Runs under the lock; writes the state file after an accepted change.
ReponseHttp traiterMutation(WifiState& etat, std::string_view jeton, std::string_view corps, std::uint64_t maintenantMs,
                            const LectureEnvironnement& environnement);

// A record's `version_enregistrement`: a non-negative integer, anything else counts as 1.
std::uint64_t versionEnregistrement(const nlohmann::json& enregistrement);

}  // namespace korvel
