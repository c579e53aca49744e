// Reading the snapshot and sending changes, over real loopback sockets.
#include <gtest/gtest.h>

#include "lan/echanges/mutation.hpp"
#include "serveur_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

// The table both helpers below write to. Tests about other tables replace the "table" key in the
// built mutation.
constexpr const char* kTable = "creations_pieces_theatre";

// Builds the request body of a create-or-change. base is the version the client last saw; leaving
// it and force out of the JSON, instead of sending null or false, lets tests cover a client that
// says nothing about them.
json upsert(const std::string& op, const json& record, std::optional<std::uint64_t> base = std::nullopt,
            bool force = false) {
    json mutation = {{"op_uuid", op}, {"type", "upsert"}, {"table", kTable}, {"record", record}};
    if (base) mutation["base_version"] = *base;
    if (force) mutation["force"] = true;
    return mutation;
}

// A deletion names its record by a top-level "id" and carries neither a record nor a base version.
json suppression(const std::string& op, const std::string& id) {
    return {{"op_uuid", op}, {"type", "delete"}, {"table", kTable}, {"id", id}};
}

// Each test starts with a running server that holds one record, piece-3 at version 3, and with a
// session opened as gestion. The revision is 2 at that point, so the first accepted change answers
// 3.
class Mutations : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    ServeurEssai serveur{dossier.chemin()};
    std::string gestion;

    // The server must have received the snapshot before connecter runs, since the accounts come
    // from it.
    void SetUp() override {
        json snapshot = snapshotDeBase();
        snapshot["tables"][kTable] = {enregistrement("piece-3", 3)};
        serveur.demarrer(snapshot);
        gestion = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    }

    // Reads the table back over the network with a session token, so tests see what a phone would
    // be served and not the server's internal state.
    json tableServie(const std::string& jeton) const {
        return serveur.get("/api/wifi/snapshot", jeton).json()["tables"][kTable];
    }
};

TEST_F(Mutations, LectureDuSnapshot) {
    const auto reponse = serveur.get("/api/wifi/snapshot", gestion);
    ASSERT_EQ(reponse.code, 200);
    const json corps = reponse.json();
    EXPECT_EQ(corps.dump(), reponse.corps);  // compact, keys in ascending order
    EXPECT_EQ(corps["ok"], true);
    EXPECT_EQ(corps["compte"]["identifiant"], "gestion");
    // The account goes out with the snapshot, but without its password hash.
    EXPECT_FALSE(corps["compte"].contains("mot_de_passe_hash_hex"));
    EXPECT_EQ(corps["tables"].size(), 5u);
    EXPECT_EQ(corps["tables"][kTable][0]["id"], "piece-3");
    EXPECT_EQ(corps["tombstones"], json::array());
    EXPECT_EQ(corps["structure"]["nomOrganisme"], "Compagnie du Fleuve");

    json sansTable = snapshotDeBase();
    // A table missing from the pushed snapshot stays missing in what is served; it is not replaced
    // by an empty one.
    sansTable["tables"].erase("tresorerie_scenarel");
    serveur.pousserSnapshot(sansTable);
    EXPECT_FALSE(serveur.get("/api/wifi/snapshot", gestion).json()["tables"].contains("tresorerie_scenarel"));
}

TEST_F(Mutations, ConflitDeVersionPuisForcage) {
    const std::string autre = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
    // Both users start from version 3. This change arrives first, matches the server's version and
    // becomes version 4.
    const auto premier = serveur.muter(gestion, upsert("op-1", enregistrement("piece-3", 3, "Première"), 3));
    ASSERT_EQ(premier.code, 200);
    EXPECT_EQ(premier.json()["record"]["version_enregistrement"], 4);

    // Still based on version 3 while the server now holds 4: refused. The answer carries the
    // current record so that the client can show both versions to the user.
    const auto conflit = serveur.muter(autre, upsert("op-2", enregistrement("piece-3", 3, "Seconde"), 3));
    EXPECT_EQ(conflit.code, 409);
    EXPECT_EQ(conflit.ligneStatut, "HTTP/1.1 409 Conflict");
    const json corps = conflit.json();
    EXPECT_EQ(corps["ok"], false);
    EXPECT_EQ(corps["conflit"], true);
    EXPECT_EQ(corps["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
    EXPECT_EQ(corps["current"]["version_enregistrement"], 4);
    EXPECT_EQ(corps["current"]["titre_spectacle"], "Première");

    // Sent again under the same op_uuid. The refusal did not record op-2 as done, otherwise this
    // would be answered as a replay and never applied. With force the old base no longer matters,
    // and 4 becomes 5.
    const auto force = serveur.muter(autre, upsert("op-2", enregistrement("piece-3", 3, "Seconde"), 3, true));
    ASSERT_EQ(force.code, 200);
    EXPECT_EQ(force.json()["record"]["version_enregistrement"], 5);
    EXPECT_EQ(tableServie(gestion)[0]["titre_spectacle"], "Seconde");
    // The refused attempt was not queued for the main device: only op-1 and the forced op-2 are
    // there.
    EXPECT_EQ(serveur.tirer()["mutations"].size(), 2u);
}

TEST_F(Mutations, VersionsEtEnregistrementComplete) {
    struct Cas {
        std::string id;
        std::optional<std::uint64_t> base;
        json versionRecue;
        std::uint64_t attendue;
    };
    // The rows run in order on one server and build on each other. piece-3 starts at 3; base 5 is
    // higher, so it is stored as 5 + 1 = 6. The last row sends no base and gets 6 + 1 = 7. The
    // version written inside the record, 3, 7 or 1, has no effect.
    const std::vector<Cas> cas = {
        {"piece-3", 5, 3, 6},             // base above the server's version wins
        {"nouvelle", 7, 7, 1},            // a new record starts at 1 whatever it says
        {"piece-3", std::nullopt, 1, 7},  // no base: the server's version plus one
    };
    int n = 0;
    for (const auto& c : cas) {
        json record = enregistrement(c.id, 1);
        record["version_enregistrement"] = c.versionRecue;
        // Sent as true but stored as false: the server sets this field itself, whereas a field it
        // does not know, such as champ_libre, is kept as received.
        record["est_formation"] = true;
        record["champ_libre"] = "gardé";
        const auto reponse = serveur.muter(gestion, upsert("op-v" + std::to_string(n++), record, c.base));
        ASSERT_EQ(reponse.code, 200) << c.id;
        const json stocke = reponse.json()["record"];
        EXPECT_EQ(stocke["version_enregistrement"], c.attendue) << c.id;
        EXPECT_EQ(stocke["est_formation"], false);
        EXPECT_EQ(stocke["champ_libre"], "gardé");
        // n was already incremented when the request was built, hence the minus one.
        EXPECT_EQ(stocke["op_uuid"], "op-v" + std::to_string(n - 1));
        EXPECT_EQ(stocke["modifie_le"], "2027-01-15T08:00:00.000Z");
    }
    const json table = tableServie(gestion);
    EXPECT_EQ(table[0]["cree_le"], "2026-03-01T10:00:00.000Z");  // the current record's creation is kept
    EXPECT_EQ(table[1]["cree_le"], "2027-01-15T08:00:00.000Z");  // a new one gets the server's clock
}

TEST_F(Mutations, VersionIllisibleCompteCommeUn) {
    // Called directly, without a request. A negative number, a fraction, a numeric string and null
    // all count as version 1; "4" is not converted to 4. A missing field gives 1 as well.
    for (const json& version : {json(-2), json(2.5), json("4"), json(nullptr)}) {
        json record = enregistrement("x", 1);
        record["version_enregistrement"] = version;
        EXPECT_EQ(versionEnregistrement(record), 1u) << version;
    }
    EXPECT_EQ(versionEnregistrement(json::object()), 1u);
    EXPECT_EQ(versionEnregistrement({{"version_enregistrement", 9}}), 9u);
}

TEST_F(Mutations, MemeOperationRejoueeUneSeuleFoisAppliquee) {
    const json mutation = upsert("op-unique", enregistrement("piece-3", 3, "Une fois"), 3);
    ASSERT_EQ(serveur.muter(gestion, mutation).code, 200);
    const auto rejoue = serveur.muter(gestion, mutation);
    EXPECT_EQ(rejoue.code, 200);
    // The first call moved the revision from 2 to 3 and the replay leaves it there. Full equality
    // also shows that a replay does not return the record.
    EXPECT_EQ(rejoue.json(), json({{"ok", true}, {"idempotent", true}, {"revision", 3}}));
    // Whatever the type of the repeated request.
    EXPECT_EQ(
        serveur.muter(gestion, {{"op_uuid", "op-unique"}, {"type", "autre"}, {"table", kTable}}).json()["idempotent"],
        true);
    EXPECT_EQ(serveur.tirer()["mutations"].size(), 1u);
}

TEST_F(Mutations, RolesAvantContenu) {
    const std::string lecteur = serveur.connecter("lecteur", "pin-lecteur", "mdp-lecteur");
    const std::string operateur = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
    struct Cas {
        std::string jeton;
        json mutation;
        int code;
        std::string erreur;
    };
    // The rows follow the order of the checks. The reader's first row lacks both table and op_uuid
    // and still gets 403: the role is judged before the content. A table that is not a string
    // counts as missing, and so does a record that is not an object or an id that is empty. The
    // last row has no token and is refused before any of this.
    const std::vector<Cas> cas = {
        {lecteur, {{"type", "delete"}}, 403, "Rôle Lecteur : accès strictement en lecture seule."},
        {lecteur, upsert("op-l", enregistrement("a", 1)), 403, "Rôle Lecteur : accès strictement en lecture seule."},
        {operateur, suppression("op-o", "piece-3"), 403,
         "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
        {operateur, {{"type", "upsert"}, {"table", kTable}}, 400, "Paramètres de mutation incomplets (table/op_uuid)."},
        {operateur,
         {{"type", "upsert"}, {"op_uuid", "x"}, {"table", 5}},
         400,
         "Paramètres de mutation incomplets (table/op_uuid)."},
        {operateur, {{"type", "remplacer"}, {"op_uuid", "op-t"}, {"table", kTable}}, 400, "Type de mutation inconnu."},
        {operateur,
         {{"type", "upsert"}, {"op_uuid", "op-r"}, {"table", kTable}, {"record", "texte"}},
         400,
         "Enregistrement manquant."},
        {operateur, upsert("op-i", {{"id", ""}}), 400, "Identifiant d'enregistrement manquant."},
        {gestion,
         {{"type", "delete"}, {"op_uuid", "op-d"}, {"table", kTable}},
         400,
         "Identifiant à supprimer manquant."},
        {"", upsert("op-j", enregistrement("a", 1)), 401, "Jeton de session manquant."},
    };
    for (const auto& c : cas) {
        const auto reponse = serveur.muter(c.jeton, c.mutation);
        EXPECT_EQ(reponse.code, c.code) << c.mutation;
        EXPECT_EQ(reponse.json()["erreur"], c.erreur) << c.mutation;
    }
    // An operator creates and changes records.
    EXPECT_EQ(serveur.muter(operateur, upsert("op-ok", enregistrement("piece-3", 3), 3)).code, 200);
    const json tirage = serveur.tirer();
    // None of the refused rows reached the queue. The user name attached to the change comes from
    // the session, as the request carries none.
    ASSERT_EQ(tirage["mutations"].size(), 1u);
    EXPECT_EQ(tirage["mutations"][0]["utilisateur"], "operateur");
}

TEST_F(Mutations, UnRoleInconnuNeDonneAucunDroit) {
    json snapshot = snapshotDeBase();
    // The login works because the account is in the snapshot, but its role matches none the server
    // grants rights to, so writing is refused instead of falling back to some default role.
    snapshot["comptes"].push_back(compte("c-x", "inconnu", "Gestionnaire"));
    serveur.pousserSnapshot(snapshot);
    const std::string jeton = serveur.connecter("inconnu", "pin-inconnu", "mdp-inconnu");
    EXPECT_EQ(serveur.muter(jeton, upsert("op-x", enregistrement("a", 1))).code, 403);
}

TEST_F(Mutations, SeulesLesTablesDesModulesEtDeLaTroupeSontModifiables) {
    // Names are compared exactly: the upper-case forms of two valid tables are refused like any
    // unknown name.
    for (const std::string& table : std::vector<std::string>{
             "comptes", "parametres", "journal", "CREATIONS_PIECES_THEATRE", "MEMBRES_TROUPE", "__proto__"}) {
        json mutation = upsert("op-" + table, enregistrement("a", 1));
        mutation["table"] = table;
        const auto reponse = serveur.muter(gestion, mutation);
        EXPECT_EQ(reponse.code, 400) << table;
        EXPECT_EQ(reponse.json()["erreur"],
                  "Table inconnue : seules les fiches des cinq modules et de la troupe peuvent être modifiées.")
            << table;
    }
    EXPECT_TRUE(serveur.tirer()["mutations"].empty());
    // A refused write must not create the table it named, so the count stays at five.
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", gestion).json()["tables"].size(), 5u);

    // A member declaring an unavailability from a phone changes the troupe's table.
    json membre = upsert("op-membre", enregistrement("membre-1", 1));
    membre["table"] = "membres_troupe";
    EXPECT_EQ(serveur.muter(gestion, membre).code, 200);
    const json tirage = serveur.tirer();
    ASSERT_EQ(tirage["mutations"].size(), 1u);
    EXPECT_EQ(tirage["mutations"][0]["table"], "membres_troupe");
}

TEST_F(Mutations, SuppressionEtTombstones) {
    const auto reponse = serveur.muter(gestion, suppression("op-del", "piece-3"));
    ASSERT_EQ(reponse.code, 200);
    EXPECT_EQ(reponse.corps, R"({"ok":true,"revision":3})");
    // An id the server does not hold is still accepted, remembered and queued.
    ASSERT_EQ(serveur.muter(gestion, suppression("op-del-2", "absent")).code, 200);
    // piece-3 is already gone. The repeated deletion is accepted again, but it must not leave a
    // second tombstone for the same record.
    ASSERT_EQ(serveur.muter(gestion, suppression("op-del-3", "piece-3")).code, 200);

    const json lecture = serveur.get("/api/wifi/snapshot", gestion).json();
    EXPECT_TRUE(lecture["tables"][kTable].empty());
    ASSERT_EQ(lecture["tombstones"].size(), 2u);
    // Three deletions leave two tombstones. The repeat replaced the older entry for piece-3 and
    // put it last, which is why "absent" now comes first.
    EXPECT_EQ(lecture["tombstones"][0]["id"], "absent");
    EXPECT_EQ(lecture["tombstones"][1], json({{"table", kTable},
                                              {"id", "piece-3"},
                                              {"deleted_at", "2027-01-15T08:00:00.000Z"},
                                              {"deleted_by", "gestion"}}));

    // Re-creating the record forgets its tombstone.
    ASSERT_EQ(serveur.muter(gestion, upsert("op-recree", enregistrement("piece-3", 1))).code, 200);
    // Only the tombstone of piece-3 is dropped; the one for "absent" remains.
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", gestion).json()["tombstones"].size(), 1u);

    const json mutations = serveur.tirer()["mutations"];
    // The queue keeps all four operations, the repeated deletion included, even though the
    // tombstones were merged.
    ASSERT_EQ(mutations.size(), 4u);
    // Neither the request nor the snapshot gave a generation, so the queued change carries 0.
    EXPECT_EQ(mutations[0], json({{"op_uuid", "op-del"},
                                  {"generation", 0},
                                  {"type", "delete"},
                                  {"table", kTable},
                                  {"id", "piece-3"},
                                  {"utilisateur", "gestion"}}));
    // An upsert has its id inside the record, so no top-level id is added to it.
    EXPECT_FALSE(mutations[3].contains("id"));
}

TEST_F(Mutations, UnChangementNonTireResteVisibleApresUnSnapshot) {
    ASSERT_EQ(serveur.muter(gestion, upsert("op-a", enregistrement("nouvelle", 1, "Pas encore tirée"))).code, 200);
    ASSERT_EQ(serveur.muter(gestion, suppression("op-b", "piece-3")).code, 200);
    // The main device pushes a snapshot built before it pulled: it knows neither change.
    json ancien = snapshotDeBase();
    ancien["tables"][kTable] = {enregistrement("piece-3", 3)};
    serveur.pousserSnapshot(ancien);
    json table = tableServie(gestion);
    // The two waiting changes are laid over the pushed tables: piece-3, present in the push, is
    // removed again and the new record is put back, which leaves one row.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0]["titre_spectacle"], "Pas encore tirée");

    // Pulling hands over the queue and empties it, so the second pull finds nothing.
    const json tirage = serveur.tirer();
    EXPECT_EQ(tirage["mutations"].size(), 2u);
    EXPECT_TRUE(serveur.tirer()["mutations"].empty());
    // Same snapshot as before, but nothing is waiting to be laid over it: piece-3 returns and the
    // new record disappears. The main device therefore has to apply what it pulled before it
    // pushes again.
    serveur.pousserSnapshot(ancien);  // after the pull the main device's tables are the truth
    EXPECT_EQ(tableServie(gestion).size(), 1u);
    EXPECT_EQ(tableServie(gestion)[0]["id"], "piece-3");
}

// The owner restored a backup (generation 2, the record back at version 3) while a phone still
// held the data of before (generation 1, version 5): its edit, or its change accepted before the
// restore and not pulled yet, never lands over the restored record without a person deciding.
TEST_F(Mutations, UneRestaurationNEstPasEcraseeParUneModificationAnterieure) {
    json avant = snapshotDeBase();
    avant["generation"] = 1;
    avant["tables"][kTable] = {enregistrement("piece-3", 5, "Avant"), enregistrement("piece-8", 2, "Avant")};
    serveur.pousserSnapshot(avant);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", gestion).json()["generation"], 1);
    // Builds an edit as a phone on the old data would send it: the record's version and the base
    // agree, and the generation is 1.
    auto ancienne = [](const std::string& op, const std::string& id, std::uint64_t base) {
        json mutation = upsert(op, enregistrement(id, base, "Ancienne"), base);
        mutation["generation"] = 1;
        return mutation;
    };
    // Accepted because generation and version both match at this moment. It stays in the queue
    // across the restore below.
    ASSERT_EQ(serveur.muter(gestion, ancienne("op-en-file", "piece-8", 2)).code, 200);

    json restaure = snapshotDeBase();
    restaure["generation"] = 2;
    restaure["tables"][kTable] = {enregistrement("piece-3", 3, "Restaurée"), enregistrement("piece-8", 1, "Restaurée")};
    serveur.pousserSnapshot(restaure);
    // The change queued before the restore waits for the main device, not laid over restored data.
    EXPECT_EQ(tableServie(gestion)[1]["titre_spectacle"], "Restaurée");

    // By version alone this would pass, since base 5 is above the restored 3 and a higher base
    // normally wins. The older generation is what turns it into a conflict.
    const auto conflit = serveur.muter(gestion, ancienne("op-vieille", "piece-3", 5));
    ASSERT_EQ(conflit.code, 409);
    EXPECT_EQ(conflit.json()["conflit"], true);
    EXPECT_EQ(conflit.json()["current"]["titre_spectacle"], "Restaurée");
    EXPECT_EQ(tableServie(gestion)[0]["titre_spectacle"], "Restaurée");

    // The person chose to keep their version; an edit made on the restored data passes as usual.
    json choisie = ancienne("op-choisie", "piece-3", 5);
    // force overrides the generation check just as it overrides the version check.
    choisie["force"] = true;
    EXPECT_EQ(serveur.muter(gestion, choisie).code, 200);
    json nouvelle = upsert("op-nouvelle", enregistrement("piece-8", 1, "Après"), 1);
    nouvelle["generation"] = 2;
    nouvelle["fusion"] = {"titre_spectacle"};
    EXPECT_EQ(serveur.muter(gestion, nouvelle).code, 200);

    // The main device learns which generation each change was made on.
    const json tirage = serveur.tirer();
    // op-en-file, op-choisie and op-nouvelle, in order of acceptance; the refused op-vieille is
    // not among them. The queued change keeps generation 1 although the server has since moved to
    // 2.
    ASSERT_EQ(tirage["mutations"].size(), 3u);
    EXPECT_EQ(tirage["mutations"][0]["generation"], 1);
    EXPECT_EQ(tirage["mutations"][2]["generation"], 2);
    // A merge by field made on the phone is told to the main device's journal.
    EXPECT_EQ(tirage["mutations"][2]["fusion"], json({"titre_spectacle"}));
    EXPECT_FALSE(tirage["mutations"][1].contains("fusion"));
}

TEST_F(Mutations, LaListeDesOperationsGardeLesMilleDernieres) {
    // op-0 to op-1000 make 1001 identifiers for a list of 1000, so the oldest, op-0, has been
    // dropped.
    for (int i = 0; i < 1001; ++i)
        ASSERT_EQ(serveur.muter(gestion, upsert("op-" + std::to_string(i), enregistrement("r", 1))).code, 200);
    // op-0 is applied again as a new operation. Recording it pushes out op-1 in turn, so op-2 is
    // now the oldest one still remembered, and that is why the next line tests it and not op-1.
    EXPECT_EQ(serveur.muter(gestion, upsert("op-0", enregistrement("r", 1))).json().value("idempotent", false), false);
    EXPECT_EQ(serveur.muter(gestion, upsert("op-2", enregistrement("r", 1))).json()["idempotent"], true);
}

TEST_F(Mutations, CorpsIllisibleOuTropProfond) {
    // Text that is not JSON, JSON that is not an object, and 200,000 nested arrays get the same
    // answer as a request without its fields. At that depth, code that recursed once per level
    // could exhaust the stack.
    for (const std::string& corps :
         {std::string("pas du json"), std::string("[1,2]"), std::string(200'000, '[') + std::string(200'000, ']')}) {
        const auto reponse = requete(serveur.port(), "POST", "/api/wifi/mutate", corps, gestion);
        EXPECT_EQ(reponse.code, 400);
        EXPECT_EQ(reponse.json()["erreur"], "Paramètres de mutation incomplets (table/op_uuid).");
    }
    // Here the outer object is complete, with op_uuid, type, table and a record id, so the
    // missing-field checks would pass. The 100,000 levels inside the record are what must lead to
    // the 400.
    std::string profond =
        R"({"op_uuid":"op-p","type":"upsert","table":"creations_pieces_theatre","record":{"id":"p","v":)";
    profond += std::string(100'000, '[') + std::string(100'000, ']') + "}}";
    EXPECT_EQ(requete(serveur.port(), "POST", "/api/wifi/mutate", profond, gestion).code, 400);
}

}  // namespace
}  // namespace korvel::essai
