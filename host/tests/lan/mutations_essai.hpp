#pragma once
// The changes a collaborator's device sends, and the creations table they land in, as the tests of
// the server's state file build them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvel::essai {

inline constexpr const char* kTablePieces = "creations_pieces_theatre";

nlohmann::json upsert(const std::string& op, const nlohmann::json& record, std::uint64_t base,
                      const std::string& table = kTablePieces);
nlohmann::json suppression(const std::string& op, const std::string& id);
// The base snapshot with two creations, piece-3 at version 3 and piece-7 at version 7.
nlohmann::json snapshotAvecPieces();
// The operation ids of a pull or of the state file's contents, in their order.
std::vector<std::string> operations(const nlohmann::json& contenu);

}  // namespace korvel::essai
