/*
 * Merges the main device's pushed snapshot into the server's state and builds the read answer from
 * it. The answer has two parts: a head made for each caller, and a tail serialised once per
 * revision and shared between readers. Applying a snapshot replays the queued changes over the
 * incoming tables, then raises the revision, which makes the cached tail stale until the next
 * reading rebuilds it. A reading takes its pieces under the lock; the answer is joined from them
 * afterwards without touching the state.
 */
#include "lan/echanges/snapshot.hpp"

#include <variant>

#include "commun/json_compact.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/sessions/sessions.hpp"

namespace korvel {

namespace {

using nlohmann::json;

// A missing key or a value of another type leaves the target as it was, so a partial snapshot
// erases nothing it does not mention.
void remplacerTexte(std::string& cible, const json& snapshot, const char* cle) {
    const auto valeur = snapshot.find(cle);
    if (valeur != snapshot.end() && valeur->is_string()) cible = valeur->get<std::string>();
}

// An empty array does count as a value and clears the list.
void remplacerListe(std::vector<json>& cible, const json& snapshot, const char* cle) {
    const auto valeur = snapshot.find(cle);
    if (valeur != snapshot.end() && valeur->is_array()) cible = valeur->get<std::vector<json>>();
}

// Drops every object with this id, duplicates included, and keeps the others in order. Elements
// that are not objects stay.
void retirerParId(json& liste, std::string_view id) {
    if (!liste.is_array()) return;
    json gardes = json::array();
    for (auto& enregistrement : liste)
        if (!enregistrement.is_object() || texteDe(enregistrement, "id") != id)
            gardes.push_back(std::move(enregistrement));
    liste = std::move(gardes);
}

// `,"structure":…,"tables":…,"tombstones":…}`: everything of the answer after the revision.
std::shared_ptr<const std::string> suiteAJour(EtatPartage& partage) {
    CacheSnapshot& cache = partage.cache;
    const WifiState& etat = partage.etat;
    // Valid only because each change to the served data raises the revision. The pointer is tested
    // as well, since before the first build a matching revision would prove nothing.
    if (cache.suite && cache.revision == etat.revision) return cache.suite;
    const std::string structure = jsonCompact(etat.structure);
    const std::string tables = jsonCompact(json(etat.tables));
    const std::string tombstones = jsonCompact(etat.tombstones);
    auto suite = std::make_shared<std::string>();
    // The fixed text takes 38 characters (13 + 10 + 14 for the keys, 1 for the brace), so 48
    // avoids a reallocation.
    suite->reserve(structure.size() + tables.size() + tombstones.size() + 48);
    suite->append(R"(,"structure":)").append(structure);
    suite->append(R"(,"tables":)").append(tables);
    suite->append(R"(,"tombstones":)").append(tombstones);
    suite->push_back('}');
    cache.revision = etat.revision;
    // The pointer is replaced, never the text behind it: a reader still sending the previous tail
    // keeps it alive and unchanged.
    cache.suite = std::move(suite);
    return cache.suite;
}

}  // namespace

json& listeDeTable(std::map<std::string, json>& tables, const std::string& table) {
    // A missing name is inserted as null, so the array test below covers both cases. The reference
    // survives later insertions of other tables, as map nodes do not move.
    json& liste = tables[table];
    if (!liste.is_array()) liste = json::array();
    return liste;
}

void rejouerMutation(std::map<std::string, json>& tables, const json& mutation) {
    const std::string_view type = texteDe(mutation, "type");
    const std::string table(texteDe(mutation, "table"));
    if (type == "upsert" && !table.empty()) {
        const auto record = mutation.find("record");
        // Leaves before the table is looked up, so a change without a record creates no empty
        // table.
        if (record == mutation.end()) return;
        json& liste = listeDeTable(tables, table);
        const std::string_view id = texteDe(*record, "id");
        for (auto& existant : liste) {
            if (existant.is_object() && texteDe(existant, "id") == id) {
                // Overwrites in place without comparing versions: the queued record wins, and
                // replaying a change the snapshot already holds adds no duplicate.
                existant = *record;
                return;
            }
        }
        liste.push_back(*record);
    } else if (type == "delete") {
        // Uses find rather than `listeDeTable`, so that a deletion never creates a table.
        const auto liste = tables.find(table);
        if (liste != tables.end()) retirerParId(liste->second, texteDe(mutation, "id"));
    }
}

// Queue order matters: an upsert then a delete of one id leaves it absent, the reverse leaves it
// present.
void rejouerFile(const WifiState& etat, std::map<std::string, json>& tables) {
    // A change accepted on the data of before a restore waits for the main device, which decides;
    // laid over the restored tables, it would show readers data nobody chose.
    for (const auto& mutation : etat.mutations)
        if (entierNonNegatifDe(mutation, "generation").value_or(0) == etat.generation)
            rejouerMutation(tables, mutation);
}

bool appliquerSnapshot(WifiState& etat, const json& snapshot, std::uint64_t maintenantMs) {
    bool sessionsTerminees = false;
    if (snapshot.is_object()) {
        remplacerTexte(etat.app_nom, snapshot, "app_nom");
        remplacerTexte(etat.app_version, snapshot, "app_version");
        remplacerTexte(etat.identifiant_paquet, snapshot, "identifiant_paquet");
        if (const auto structure = snapshot.find("structure"); structure != snapshot.end() && structure->is_object())
            etat.structure = *structure;
        // While the server holds account or invitation changes the main device has not pulled yet,
        // the main device's lists are older than the server's and must not replace them.
        if (!etat.comptes_modifies) {
            remplacerListe(etat.comptes, snapshot, "comptes");
            // Comes after the list is replaced, because sessions are judged against the new
            // accounts.
            sessionsTerminees = revoquerSessionsSansCompteActif(etat, maintenantMs);
        }
        if (!etat.invitations_modifiees) remplacerListe(etat.invitations, snapshot, "invitations");
        // Must precede the replay, which compares each change with this value: going from 4 to 5,
        // changes queued under 4 stay in the queue but are not laid over the new tables.
        if (const auto generation = entierNonNegatifDe(snapshot, "generation")) etat.generation = *generation;
        if (const auto tables = snapshot.find("tables"); tables != snapshot.end() && tables->is_object()) {
            // Built aside, then swapped in whole: a table the snapshot lacks disappears unless a
            // queued upsert recreates it.
            std::map<std::string, json> copie;
            for (const auto& [nom, liste] : tables->items()) copie[nom] = liste;
            rejouerFile(etat, copie);
            etat.tables = std::move(copie);
        }
        remplacerListe(etat.tombstones, snapshot, "tombstones");
    }
    ++etat.revision;
    return sessionsTerminees;
}

std::variant<ReponseHttp, LectureSnapshot> lireSnapshot(EtatPartage& partage, std::string_view jeton,
                                                        std::uint64_t maintenantMs,
                                                        const LectureEnvironnement& environnement) {
    auto verification = verifierSessionPourRoute(partage, jeton, maintenantMs, environnement);
    if (auto* refus = std::get_if<ReponseHttp>(&verification)) return std::move(*refus);
    // Generation, revision and tail are taken under the same lock, so they describe one state; the
    // tail is shared by pointer, not copied.
    return LectureSnapshot{std::move(std::get<SessionVerifiee>(verification).compte), partage.etat.generation,
                           partage.etat.revision, suiteAJour(partage)};
}

ReponseHttp reponseSnapshot(LectureSnapshot lecture) {
    // Keys in ascending byte order, as every answer of the server: compte, generation, ok, revision,
    // then the shared part (structure, tables, tombstones).
    const std::string compte = jsonCompact(comptePublic(std::move(lecture.compte)));
    // 46 characters of fixed text and two numbers of at most 20 digits make 86, within the 96
    // reserved.
    std::string corps;
    corps.reserve(compte.size() + 96);
    corps.append(R"({"compte":)").append(compte);
    corps.append(R"(,"generation":)").append(std::to_string(lecture.generation));
    corps.append(R"(,"ok":true,"revision":)").append(std::to_string(lecture.revision));
    // The head is not valid JSON alone: it stops after the revision number, and the tail brings
    // the next comma and the closing brace.
    return {200, std::string(kTypeJson), std::move(corps), std::move(lecture.suite)};
}

}  // namespace korvel
