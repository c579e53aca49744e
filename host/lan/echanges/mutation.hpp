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
// Identifiers are UUIDs or names of a few dozen characters. The bound keeps one device from making
// the list of applied operations, kept in the state file and scanned at every change, arbitrarily
// large.
inline constexpr std::size_t kLongueurMaxIdentifiant = 128;
// The largest version the devices' JavaScript numbers hold exactly and can still tell from the
// next one (2^53 - 1): from 2^53 on, a version read back by a page no longer matches the server's,
// and every later save of the record would conflict.
inline constexpr std::uint64_t kVersionMax = (1ULL << 53) - 1;

// Runs under the lock on a body parsed before it, as a change handed to the state's writer. An
// accepted change is in the state file before it is answered 200: its answer, and any answer read
// from the changes of its group, set `annulation`, which takes it back whole when that group's
// write fails (the answer is then `refusMutationNonEcrite`).
ReponseHttp traiterMutation(EtatPartage& partage, std::string_view jeton, const nlohmann::json& corps,
                            std::uint64_t maintenantMs, const LectureEnvironnement& environnement,
                            Annulation& annulation);

// 503: the change could not be written, nothing of it is kept.
ReponseHttp refusMutationNonEcrite(std::string_view raison);

// A record's `version_enregistrement`: a non-negative integer, anything else counts as 1.
std::uint64_t versionEnregistrement(const nlohmann::json& enregistrement);

}  // namespace korvel
