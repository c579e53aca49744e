#pragma once
// The copy of the main device's data that the server serves: applying a pushed snapshot and the
// read route.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

// Changes still queued are replayed over the snapshot's tables, so a change accepted after the
// main device's last pull stays visible until the main device has it.
// True when the new accounts ended sessions (the state file must then be written).
bool appliquerSnapshot(WifiState& etat, const nlohmann::json& snapshot, std::uint64_t maintenantMs);

// What a caller's snapshot takes from the state: read under the lock, answered after it, so that
// the lock is held for no more than finding the session and copying its account.
struct LectureSnapshot {
    nlohmann::json compte;
    std::uint64_t generation = 0;
    std::uint64_t revision = 0;
    std::shared_ptr<const std::string> suite;
};

// GET "/api/wifi/snapshot", under the lock: the reading, or the refusal (the state file is then
// prepared when the check ended the session).
std::variant<ReponseHttp, LectureSnapshot> lireSnapshot(EtatPartage& partage, std::string_view jeton,
                                                        std::uint64_t maintenantMs,
                                                        const LectureEnvironnement& environnement);

// Without the lock: the answer of a reading.
ReponseHttp reponseSnapshot(LectureSnapshot lecture);

// The queued changes accepted on the current data generation, replayed over these tables.
void rejouerFile(const WifiState& etat, std::map<std::string, nlohmann::json>& tables);

// Upsert or delete of one queued change on a table list; other types are ignored.
void rejouerMutation(std::map<std::string, nlohmann::json>& tables, const nlohmann::json& mutation);

// The table's list, replaced by an empty list when it is missing or is not a list.
nlohmann::json& listeDeTable(std::map<std::string, nlohmann::json>& tables, const std::string& table);

}  // namespace korvel
