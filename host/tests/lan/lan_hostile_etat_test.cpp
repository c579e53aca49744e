// What a hostile or careless device could make the server keep: revived sessions, blocked
// invitations, bloated identifiers and versions, sessions piling up, memory and temporary files.
#include <gtest/gtest.h>

#include <fstream>

#include "lan/echanges/mutation.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/sessions/sessions.hpp"
#include "serveur_essai.hpp"
#include "systeme/texte_systeme.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

// The tests look at the disk through this path, so it has to match the place where the server
// keeps its state under the folder it is given.
std::filesystem::path fichierEtat(const DossierTemporaire& dossier) {
    return dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
}

// A missing, empty or half-written file makes json::parse throw, which fails the calling test
// instead of passing for an empty state.
json lireEtat(const DossierTemporaire& dossier) {
    std::ifstream entree(fichierEtat(dossier));
    return json::parse(entree);
}

class HostileEtat : public ::testing::Test {
protected:
    // Declared before the server, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the server using it.
    DossierTemporaire dossier;
    ServeurEssai serveur{dossier.chemin()};

    // The base is raw JSON rather than an integer type, so a test can send any value. Without one,
    // the key is left out altogether, not sent as null.
    json upsert(const std::string& op, const std::string& id, std::optional<json> base = std::nullopt) {
        json m = {{"op_uuid", op},
                  {"type", "upsert"},
                  {"table", "creations_pieces_theatre"},
                  {"record", enregistrement(id, 1)}};
        if (base) m["base_version"] = *base;
        return m;
    }
};

TEST_F(HostileEtat, UneSessionTermineeParUnSnapshotNeRevitPasAuRedemarrage) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
    json inactif = snapshotDeBase();
    // Index 2 must stay the account logged in above: the test relies on the order of accounts in
    // snapshotDeBase().
    inactif["comptes"][2]["actif"] = false;
    serveur.pousserSnapshot(inactif);

    // The same process restarted, and another one reading the file: the account active again
    // does not bring the session back.
    serveur.commande("arreter_serveur_wifi");
    serveur.arreter();
    // The account is active in this snapshot, so a 401 can only come from the session's end having
    // been remembered.
    serveur.demarrer(snapshotDeBase());
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).code, 401);
    ServeurEssai autre(dossier.chemin());
    autre.demarrer(snapshotDeBase());
    EXPECT_EQ(autre.get("/api/wifi/snapshot", jeton).code, 401);
}

TEST_F(HostileEtat, UneInvitationExpireeRejointeEnBoucleNeBloquePasLesNouvelles) {
    json snapshot = snapshotDeBase();
    // The status still says "active" although the time passed one millisecond ago: the server has
    // to notice the expiry from its own clock.
    snapshot["invitations"] = {{{"code", "111111"},
                                {"collaborateur_id", "c-op"},
                                {"identifiant", "operateur"},
                                {"expire_le_ms", kDebutHorloge - 1},
                                {"statut", "active"}}};
    serveur.demarrer(snapshot);
    EXPECT_EQ(serveur.post("/api/wifi/rejoindre", {{"code", "111111"}}).code, 400);
    EXPECT_EQ(serveur.tirer()["invitations_maj"][0]["statut"], "expiree");

    // The main device knows it; joining the expired code again changes nothing it must pull.
    snapshot["invitations"][0]["statut"] = "expiree";
    snapshot["invitations"].push_back({{"code", "222222"},
                                       {"collaborateur_id", "c-op"},
                                       {"identifiant", "operateur"},
                                       {"expire_le_ms", kDebutHorloge + 900'000},
                                       {"statut", "active"}});
    EXPECT_EQ(serveur.post("/api/wifi/rejoindre", {{"code", "111111"}}).code, 400);
    EXPECT_TRUE(serveur.tirer()["invitations_maj"].is_null());
    // The push comes after the repeated try, so the 200 below shows that this try did not keep the
    // new invitation out.
    serveur.pousserSnapshot(snapshot);
    EXPECT_EQ(serveur.post("/api/wifi/rejoindre", {{"code", "222222"}}).code, 200);
}

TEST_F(HostileEtat, IdentifiantsEtVersionsBornes) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    const std::string limite(kLongueurMaxIdentifiant, 'o');
    const std::string trop(kLongueurMaxIdentifiant + 1, 'o');
    const std::string message = "Identifiant trop long : op_uuid, table et id comptent au plus 128 caractères.";
    struct Cas {
        json mutation;
        int code;
    };
    json tableLongue = upsert("op-table", "r-table");
    tableLongue["table"] = std::string(1 << 20, 't');
    // Each refused case has exactly one field too long. The id is tried in both its places: inside
    // the record for an upsert, at the top level for a delete.
    const std::vector<Cas> cas = {
        {upsert(limite, "r1"), 200},
        {upsert(trop, "r2"), 400},
        {upsert("op-id", trop), 400},
        {tableLongue, 400},
        {{{"op_uuid", "op-del"}, {"type", "delete"}, {"table", "creations_pieces_theatre"}, {"id", trop}}, 400},
    };
    for (const auto& c : cas) {
        const auto reponse = serveur.muter(jeton, c.mutation);
        // The dump is cut to 80 characters, or a failure on the long table name would print a
        // megabyte.
        EXPECT_EQ(reponse.code, c.code) << c.mutation.dump().substr(0, 80);
        if (c.code == 400) {
            EXPECT_EQ(reponse.json()["erreur"], message);
        }
    }
    // The bound mainly catches the table name: its 1,048,576 characters, if kept anywhere in the
    // state, would far exceed 4096 bytes.
    EXPECT_LT(std::filesystem::file_size(fichierEtat(dossier)), 4096u);

    // Versions the devices' numbers would not hold exactly are refused, from 2^53 on; so is a
    // change that would carry the record there.
    const std::uint64_t max = kVersionMax;
    EXPECT_EQ(max, (1ULL << 53) - 1);
    // The record "r1" exists since the first case above. Base 2^53 - 2 is accepted because the
    // next version, 2^53 - 1, is still exact.
    EXPECT_EQ(serveur.muter(jeton, upsert("op-v1", "r1", max - 1)).code, 200);
    // The first value is 2^53 itself, the first one refused. The second is the largest 64-bit
    // number, where adding one would wrap round to 0.
    for (const json& base : {json(max + 1), json(std::numeric_limits<std::uint64_t>::max())}) {
        const auto reponse = serveur.muter(jeton, upsert("op-v-" + base.dump(), "r1", base));
        EXPECT_EQ(reponse.code, 400) << base;
        EXPECT_EQ(reponse.json()["erreur"],
                  "Version de base invalide : elle atteint 2^53, au-delà de ce que les appareils lisent exactement.");
    }
    // As a base, 2^53 - 1 is still valid, but the version after it would be 2^53: hence another
    // message than in the loop.
    const auto auBout = serveur.muter(jeton, upsert("op-v-bout", "r1", max));
    EXPECT_EQ(auBout.code, 400);
    EXPECT_EQ(auBout.json()["erreur"],
              "Version trop grande : cette fiche ne peut plus recevoir de nouvelle version sans dépasser 2^53.");
    // The record went on counting and still detects a stale base version.
    EXPECT_EQ(serveur.muter(jeton, upsert("op-v2", "r1", 3)).code, 409);
}

TEST_F(HostileEtat, LesSessionsSontElagueesEtBorneesParCompte) {
    serveur.demarrer(snapshotDeBase());
    std::vector<std::string> jetons;
    for (std::size_t i = 0; i < kMaxSessionsOuvertesParCompte + 5; ++i)
        jetons.push_back(serveur.connecter("gestion", "pin-gestion", "mdp-gestion"));
    // Five logins beyond the limit all succeed; older sessions make room for them, as the first
    // and last tokens show.
    EXPECT_EQ(serveur.tirer()["sessions"].size(), kMaxSessionsOuvertesParCompte);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jetons.front()).json()["erreur"],
              "Session révoquée par le Propriétaire.");
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jetons.back()).code, 200);

    // A day later, the expired and ended sessions are forgotten at the next login.
    serveur.avancer(kDureeSessionMs + kGardeSessionTermineeMs + 1);
    serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // The one left is the login just made. The file is read, not the server's answer, to show that
    // the old ones left the disk too.
    EXPECT_EQ(lireEtat(dossier)["sessions"].size(), 1u);
}

TEST_F(HostileEtat, LesFichiersTemporairesDUneEcritureInterrompueSontRetiresAuDemarrage) {
    const auto dossierEtat = fichierEtat(dossier).parent_path();
    std::filesystem::create_directories(dossierEtat);
    const auto reste = dossierEtat / ".korvel-0123456789abcdef.partiel";
    // A name no ANSI code page holds must not stop the clean-up (nor the start) on Windows.
    const auto autre = dossierEtat / cheminUtf8("notes ☂ 劇場.txt");
    // Both streams are temporaries, closed at the end of their statement: the content is written
    // and no handle is open when the server starts, which on Windows could prevent the removal.
    std::ofstream(reste) << R"({"sessions":[)";
    std::ofstream(autre) << "à garder";
    serveur.demarrer(snapshotDeBase());
    EXPECT_FALSE(std::filesystem::exists(reste));
    EXPECT_TRUE(std::filesystem::exists(autre));
}

}  // namespace
}  // namespace korvel::essai
