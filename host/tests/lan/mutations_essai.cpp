/*
 * Builds the JSON bodies of an upsert and a delete, plus a snapshot already holding two records,
 * and reads operation ids back in order so that a test can compare them.
 */
#include "mutations_essai.hpp"

#include "serveur_essai.hpp"

namespace korvel::essai {

using nlohmann::json;

json upsert(const std::string& op, const json& record, std::uint64_t base, const std::string& table) {
    return {{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", record}, {"base_version", base}};
}

json suppression(const std::string& op, const std::string& id) {
    return {{"op_uuid", op}, {"type", "delete"}, {"table", kTablePieces}, {"id", id}};
}

json snapshotAvecPieces() {
    json snapshot = snapshotDeBase();
    // Two objects in braces become a JSON array, which replaces the empty one of the base
    // snapshot.
    snapshot["tables"][kTablePieces] = {enregistrement("piece-3", 3), enregistrement("piece-7", 7)};
    return snapshot;
}

std::vector<std::string> operations(const json& contenu) {
    std::vector<std::string> ops;
    for (const auto& mutation : contenu["mutations"]) ops.push_back(mutation["op_uuid"].get<std::string>());
    return ops;
}

}  // namespace korvel::essai
