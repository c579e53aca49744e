#pragma once
// The copy of the main device's data that the server serves: applying a pushed snapshot and the
// read route.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

// Changes still queued are replayed over the snapshot's tables, so a change accepted after the
// main device's last pull stays visible until the main device has it.
// True when the new accounts ended sessions (the state file must then be written).
bool appliquerSnapshot(WifiState& etat, const nlohmann::json& snapshot, std::uint64_t maintenantMs);

// GET "/api/wifi/snapshot", under the lock; prepares the state file when the check ended the session.
ReponseHttp reponseLectureSnapshot(EtatPartage& partage, std::string_view jeton, std::uint64_t maintenantMs,
                                   const LectureEnvironnement& environnement);

// The queued changes accepted on the current data generation, replayed over these tables.
void rejouerFile(const WifiState& etat, std::map<std::string, nlohmann::json>& tables);

// Upsert or delete of one queued change on a table list; other types are ignored.
void rejouerMutation(std::map<std::string, nlohmann::json>& tables, const nlohmann::json& mutation);

// The table's list, replaced by an empty list when it is missing or is not a list.
nlohmann::json& listeDeTable(std::map<std::string, nlohmann::json>& tables, const std::string& table);

}  // namespace korvel
