// What the server answered 200 survives the program's end: a restart (a new runtime reading the
// same state file, as a new process would) still hands every accepted change to the main device,
// once; and a change the disk would not take is refused, never answered as saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commun/json_compact.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "mutations_essai.hpp"
#include "serveur_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

TEST(DurabiliteWifi, UnChangementAccepteEstTireUneFoisApresLaFinDuProgramme) {
    DossierTemporaire dossier;
    std::string jeton;
    {
        ServeurEssai avant(dossier.chemin());
        avant.demarrer(snapshotAvecPieces());
        jeton = avant.connecter("gestion", "pin-gestion", "mdp-gestion");
        ASSERT_EQ(avant.muter(jeton, upsert("op-modif", enregistrement("piece-3", 3, "Gardée"), 3)).code, 200);
        ASSERT_EQ(avant.muter(jeton, suppression("op-suppr", "piece-7")).code, 200);
        // The program ends here, before the main device's next pull.
    }

    ServeurEssai apres(dossier.chemin());
    apres.demarrer(snapshotAvecPieces());
    // Readers see the accepted changes over the main device's older tables.
    const json tables = apres.get("/api/wifi/snapshot", jeton).json()["tables"][kTablePieces];
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]["titre_spectacle"], "Gardée");

    const json tirage = apres.tirer();
    EXPECT_EQ(operations(tirage), (std::vector<std::string>{"op-modif", "op-suppr"}));
    EXPECT_EQ(tirage["mutations"][0]["record"]["version_enregistrement"], 4);
    EXPECT_TRUE(apres.tirer()["mutations"].empty());
    // The resend after a lost answer is still recognised, and is not queued a second time.
    const auto renvoi = apres.muter(jeton, upsert("op-modif", enregistrement("piece-3", 3, "Gardée"), 3));
    EXPECT_EQ(renvoi.json()["idempotent"], true);

    // Pulled changes do not come back with the next start.
    ServeurEssai ensuite(dossier.chemin());
    ensuite.demarrer(snapshotAvecPieces());
    EXPECT_TRUE(ensuite.tirer()["mutations"].empty());
}

TEST(DurabiliteWifi, UnChangementQueLeDisqueRefuseNEstNiAccepteNiRetenu) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin());
    serveur.demarrer(snapshotAvecPieces());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // A folder in the state file's place: every replacement of the file fails.
    const auto fichier = dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
    std::filesystem::remove(fichier);
    std::filesystem::create_directories(fichier / "occupe");

    for (const json& mutation :
         {upsert("op-a", enregistrement("piece-3", 3, "Perdue"), 3), suppression("op-b", "piece-7")}) {
        const auto reponse = serveur.muter(jeton, mutation);
        EXPECT_EQ(reponse.code, 503) << mutation["type"];
        EXPECT_EQ(reponse.ligneStatut, "HTTP/1.1 503 Service Unavailable");
        EXPECT_EQ(reponse.json()["erreur"].get<std::string>().rfind(
                      "Changement non enregistré : l'appareil principal n'a pas pu l'écrire sur son disque :", 0),
                  0u)
            << reponse.corps;
    }
    EXPECT_TRUE(serveur.tirer()["mutations"].empty());
    const json tables = serveur.get("/api/wifi/snapshot", jeton).json()["tables"][kTablePieces];
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]["version_enregistrement"], 3);

    // Once the disk takes it again, the same change is applied, not answered as already done.
    std::filesystem::remove_all(fichier);
    const auto reprise = serveur.muter(jeton, upsert("op-a", enregistrement("piece-3", 3, "Perdue"), 3));
    EXPECT_EQ(reprise.code, 200);
    EXPECT_FALSE(reprise.json().contains("idempotent"));
}

// A first access (new PIN, new password) and the invitation it used, answered 200, survive the
// program's end before the main device's pull: handed over once after the restart, never undone by
// the main device's older snapshot; and a disk that refuses them refuses the login.
TEST(DurabiliteWifi, UnPremierAccesEtSonInvitationSurviventALaFinDuProgramme) {
    json snapshot = snapshotAvecPieces();
    snapshot["comptes"].push_back(compte("c-new", "nouvelle", "operateur", true));
    snapshot["invitations"] = {{{"code", "INVITE1"}, {"statut", "reservee"}, {"collaborateur_id", "c-new"}}};
    json premierAcces = {
        {"identifiant", "nouvelle"},     {"pin_hash_hex", "pin-nouvelle"}, {"mot_de_passe_hash_hex", "mdp-nouvelle"},
        {"code_invite", "INVITE1"},      {"nouveau_sel_hex", "sel2"},      {"nouveau_pin_hash_hex", "pin2"},
        {"nouveau_mdp_hash_hex", "mdp2"}};
    DossierTemporaire dossier;
    {
        ServeurEssai avant(dossier.chemin());
        avant.demarrer(snapshot);
        const auto fichier = dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
        std::filesystem::remove(fichier);
        std::filesystem::create_directories(fichier / "occupe");
        const auto refus = avant.post("/api/wifi/login", premierAcces);
        EXPECT_EQ(refus.code, 503) << refus.corps;
        EXPECT_EQ(avant.get("/api/wifi/salt?identifiant=nouvelle").json()["premier_acces"], true);
        std::filesystem::remove_all(fichier);
        ASSERT_EQ(avant.post("/api/wifi/login", premierAcces).code, 200);
        // The program ends here, before the main device's next pull.
    }

    ServeurEssai apres(dossier.chemin());
    apres.demarrer(snapshot);
    EXPECT_EQ(apres.get("/api/wifi/salt?identifiant=nouvelle").json()["sel_hex"], "sel2");
    const json tirage = apres.tirer();
    ASSERT_TRUE(tirage["comptes_maj"].is_array()) << tirage.dump();
    EXPECT_EQ(tirage["comptes_maj"].back()["pin_hash_hex"], "pin2");
    EXPECT_EQ(tirage["comptes_maj"].back()["premier_acces"], false);
    ASSERT_TRUE(tirage["invitations_maj"].is_array()) << tirage.dump();
    EXPECT_EQ(tirage["invitations_maj"][0]["statut"], "consommee");
    apres.connecter("nouvelle", "pin2", "mdp2");

    // Pulled, they do not come back with the next start.
    ServeurEssai ensuite(dossier.chemin());
    ensuite.demarrer(snapshot);
    const json suivant = ensuite.tirer();
    EXPECT_TRUE(suivant["comptes_maj"].is_null());
    EXPECT_TRUE(suivant["invitations_maj"].is_null());
}

}  // namespace
}  // namespace korvel::essai

namespace korvel::essai {
namespace {

// The file is assembled from pieces kept beside the state: it must stay, byte for byte, the compact
// JSON with sorted keys of what it holds, so that files written before still load and readers agree.
TEST(DurabiliteWifi, LeFichierDEtatResteLeJsonCompactTrieDeSonContenu) {
    DossierTemporaire dossier;
    const auto chemin = dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
    const auto lire = [&] {
        std::ifstream entree(chemin, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
    };
    const auto verifier = [&](const std::string& moment) {
        const std::string texte = lire();
        EXPECT_EQ(texte, jsonCompact(json::parse(texte))) << moment;
    };
    std::string jeton;
    {
        ServeurEssai serveur(dossier.chemin());
        serveur.demarrer(snapshotAvecPieces());
        jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
        ASSERT_EQ(serveur.muter(jeton, upsert("op-1", enregistrement("piece-3", 3, "Œdipe \"roi\"\\\n\u0001"), 3)).code,
                  200);
        ASSERT_EQ(serveur.muter(jeton, suppression("op-2", "piece-7")).code, 200);
        verifier("deux changements en file");
        // A refused write takes its change back out of what the next file holds.
        std::filesystem::remove(chemin);
        std::filesystem::create_directories(chemin / "occupe");
        ASSERT_EQ(serveur.muter(jeton, upsert("op-refuse", enregistrement("piece-9", 1), 0)).code, 503);
        std::filesystem::remove_all(chemin);
        ASSERT_EQ(serveur.muter(jeton, upsert("op-3", enregistrement("piece-3", 4, "Suite"), 4)).code, 200);
        verifier("après un refus");
        const json fichier = json::parse(lire());
        EXPECT_EQ(operations(fichier), (std::vector<std::string>{"op-1", "op-2", "op-3"}));
        EXPECT_EQ(fichier["mutations"], serveur.tirer()["mutations"]);
        ASSERT_EQ(serveur.muter(jeton, upsert("op-4", enregistrement("piece-3", 5), 5)).code, 200);
        EXPECT_EQ(operations(json::parse(lire())), (std::vector<std::string>{"op-4"}));
    }
    // A queue read back from the file is written again as it was, followed by the new change.
    ServeurEssai apres(dossier.chemin());
    apres.demarrer(snapshotAvecPieces());
    ASSERT_EQ(apres.muter(jeton, upsert("op-5", enregistrement("piece-7", 7), 7)).code, 200);
    verifier("après un redémarrage");
    EXPECT_EQ(operations(json::parse(lire())), (std::vector<std::string>{"op-4", "op-5"}));
}

// Accounts, invitations and a state built without the queue's texts (as a caller filling the
// queue directly would) give the same bytes as the whole state dumped at once.
TEST(DurabiliteWifi, LeFichierDEtatAssembleEgaleLEtatEntierSerialise) {
    WifiState etat;
    etat.applied_op_uuids = {"op-a", "op-\xff-invalide", "op-\"cite\"\\/\x01\x7f", ""};
    etat.sessions = {{{"jeton", "j"}, {"expire_le_ms", 5}}};
    etat.mutations = {{{"op_uuid", "op-a"}, {"type", "delete"}, {"id", "é\t"}}};
    etat.revision = 42;
    const auto attendu = [&] {
        json tout = {{"applied_op_uuids", etat.applied_op_uuids},
                     {"mutations", etat.mutations},
                     {"revision", etat.revision},
                     {"sessions", etat.sessions}};
        if (etat.comptes_modifies) tout["comptes_maj"] = etat.comptes;
        if (etat.invitations_modifiees) tout["invitations_maj"] = etat.invitations;
        return jsonCompact(tout);
    };
    EXPECT_EQ(serialiserEtatWifi(etat), attendu());
    etat.comptes = {compte("c1", "gestion", "Gestionnaire")};
    etat.comptes_modifies = true;
    etat.invitations = {{{"code", "482913"}}};
    etat.invitations_modifiees = true;
    etat.mutations_compactes.push_back(jsonCompact(etat.mutations[0]));
    EXPECT_EQ(serialiserEtatWifi(etat), attendu());
    etat.mutations.clear();
    etat.mutations_compactes.clear();
    etat.applied_op_uuids.clear();
    etat.sessions.clear();
    EXPECT_EQ(serialiserEtatWifi(etat), attendu());
}

}  // namespace
}  // namespace korvel::essai
