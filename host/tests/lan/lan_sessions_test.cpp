// Joining, login, sessions and the state file, over real loopback sockets with a clock the test
// moves.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lan/etat/frein_identification.hpp"
#include "lan/sessions/sessions.hpp"
#include "serveur_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

// Checks what a client gets back when it asks for a salt, joins by invitation, logs in, stays
// idle, logs out or returns after a restart, mostly down to the exact status code and French
// message. A test starts the server on a snapshot it has prepared, obtains a token by logging in,
// then moves the clock or pushes a new snapshot and tries the token again. Pulling shows which
// account and invitation changes the server hands back. Two tests reach into the shared state
// directly, under its lock, to set up what requests cannot. Times are milliseconds on the test's
// clock.
constexpr const char* kCodeInvitation = "482913";

// Builds one entry of the snapshot's "invitations" array. expireLeMs is a moment on the test
// clock, not a duration, and 0 stands for no deadline.
json invitation(const std::string& code, const std::string& collaborateurId, const std::string& identifiant,
                std::uint64_t expireLeMs, const std::string& statut = "active") {
    return {{"code", code},
            {"collaborateur_id", collaborateurId},
            {"identifiant", identifiant},
            {"expire_le_ms", expireLeMs},
            {"statut", statut}};
}

// GoogleTest builds a new fixture for each test, so no state file or session passes from one to
// the next. There is no SetUp: a test must call demarrer itself, with its own snapshot, before the
// first request.
class Sessions : public ::testing::Test {
protected:
    // Must stay declared before serveur: members are initialised in this order and serveur takes
    // the folder's path, then they are destroyed in reverse, so the server goes before its folder.
    DossierTemporaire dossier;
    ServeurEssai serveur{dossier.chemin()};

    // Reads the whole state file as text. A missing file gives an empty string, which json::parse
    // then rejects with an exception.
    std::string lireFichierEtat() const {
        std::ifstream entree(dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json");
        return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Sessions, SelDUnCompte) {
    json snapshot = snapshotDeBase();
    // compte() builds the account, and "actif" is then switched off to obtain a revoked one.
    json revoque = compte("c-rev", "ancien", "operateur");
    revoque["actif"] = false;
    snapshot["comptes"].push_back(revoque);
    serveur.demarrer(snapshot);
    struct Cas {
        std::string requete;
        int code;
        std::string attendu;
    };
    // Case 1: GESTION in capitals, with an encoded space before and a plus after, still finds
    // "gestion". Case 2: when the key is repeated the first value counts, so Directrice's salt
    // comes back. Case 3: "identifiants" must not be taken for "identifiant", so nothing is found.
    const std::vector<Cas> cas = {
        {"identifiant=%20GESTION+", 200,
         R"({"a_mot_de_passe":true,"ok":true,"premier_acces":false,"sel_hex":"sel-gestion"})"},
        {"x=1&identifiant=directrice&identifiant=gestion", 200,
         R"({"a_mot_de_passe":false,"ok":true,"premier_acces":false,"sel_hex":"sel-Directrice"})"},
        {"identifiants=gestion", 404,
         R"({"erreur":"Identifiant collaborateur introuvable sur l'appareil maître.","ok":false})"},
        {"identifiant=ancien", 403, R"({"erreur":"Ce compte a été révoqué par le Propriétaire.","ok":false})"},
    };
    // Bodies are compared as whole strings, so an extra field or another key order fails too. The
    // keys are expected in alphabetical order, as nlohmann::json writes them by default.
    for (const auto& c : cas) {
        const auto reponse = serveur.get("/api/wifi/salt?" + c.requete);
        EXPECT_EQ(reponse.code, c.code) << c.requete;
        EXPECT_EQ(reponse.corps, c.attendu) << c.requete;
    }
}

TEST_F(Sessions, InvitationRejointeDeuxFoisPuisConsommeeParLaConnexion) {
    json snapshot = snapshotDeBase();
    // Expires 15 × 60,000 = 900,000 ms after the clock's start. The clock is not moved in this
    // test, so the deadline plays no part.
    snapshot["invitations"] = {invitation(kCodeInvitation, "c-op", "operateur", kDebutHorloge + 15 * 60'000)};
    serveur.demarrer(snapshot);

    // Joining only looks up the account and must not use the invitation up: the second round has
    // to give the same answer as the first. The spaces around the code must be ignored.
    for (int essai = 0; essai < 2; ++essai) {
        const auto reponse = serveur.post("/api/wifi/rejoindre", {{"code", std::string(" ") + kCodeInvitation + " "}});
        ASSERT_EQ(reponse.code, 200) << reponse.corps;
        EXPECT_EQ(reponse.corps, R"({"a_mot_de_passe":true,"identifiant":"operateur","nom_complet":"Nom de operateur",)"
                                 R"("ok":true,"premier_acces":false,"role":"operateur","sel_hex":"sel-operateur"})");
    }
    // Sending code_invite along with a successful login is what consumes the invitation; the next
    // attempt to join with it gets a 400.
    const auto connexion = serveur.post("/api/wifi/login", {{"identifiant", "operateur"},
                                                            {"pin_hash_hex", "pin-operateur"},
                                                            {"mot_de_passe_hash_hex", "mdp-operateur"},
                                                            {"code_invite", kCodeInvitation}});
    ASSERT_EQ(connexion.code, 200);
    const auto troisieme = serveur.post("/api/wifi/rejoindre", {{"code", kCodeInvitation}});
    EXPECT_EQ(troisieme.code, 400);
    EXPECT_EQ(troisieme.json()["erreur"], "Cette invitation a déjà été utilisée.");

    const json tirage = serveur.tirer();
    // ASSERT rather than EXPECT: the next line indexes the array, which would throw on null.
    ASSERT_TRUE(tirage["invitations_maj"].is_array());
    EXPECT_EQ(tirage["invitations_maj"][0]["statut"], "consommee");
    // A change is handed over once: with nothing new since the first pull, the second one gives
    // null.
    EXPECT_TRUE(serveur.tirer()["invitations_maj"].is_null());
}

// Gives each reason to refuse an invitation its own code, and ends with one that must be accepted
// although its account id matches nobody.
TEST_F(Sessions, RefusDeLInvitation) {
    json revoque = compte("c-rev", "ancien", "operateur");
    revoque["actif"] = false;
    json snapshot = snapshotDeBase();
    snapshot["comptes"].push_back(revoque);
    // One second after the clock's start, so fin - 2000 below is one second before it, already
    // past.
    const std::uint64_t fin = kDebutHorloge + 1000;
    // 100002 appears twice, expired first and valid last: the expected refusal shows that the
    // first entry with the code decides. 100003 matches no account by id or by identifier. 100005
    // has an unknown id "x", but OPERATEUR finds the account "operateur" whatever the case.
    snapshot["invitations"] = {invitation("100001", "c-op", "operateur", fin, "annulee"),
                               invitation("100002", "c-op", "operateur", fin - 2000),
                               invitation("100003", "inconnu", "personne", fin),
                               invitation("100004", "c-rev", "ancien", fin),
                               invitation("100005", "x", "OPERATEUR", 0),
                               invitation("100002", "c-op", "operateur", fin)};
    serveur.demarrer(snapshot);
    struct Cas {
        std::string code;
        int statut;
        std::string erreur;
    };
    const std::vector<Cas> cas = {
        {"999999", 404, "Code d'invitation introuvable sur l'appareil maître."},
        {"100001", 400, "Cette invitation a été annulée."},
        {"100002", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
        {"100003", 404, "Compte collaborateur associé introuvable."},
        {"100004", 403, "Ce compte collaborateur a été révoqué."},
        {"100005", 200, ""},  // no usable deadline: never expires; found by identifier
    };
    for (const auto& c : cas) {
        {
            // Each case out of reach of the join throttle, which has its own test.
            std::lock_guard verrou(serveur.runtime().partage->verrou);
            // Replaces the throttle with a fresh one, under the lock because the running server
            // shares it. The inner block ends before the request, so the test does not hold the
            // lock while it waits for the answer.
            serveur.runtime().partage->freinRejoindre = {};
        }
        const auto reponse = serveur.post("/api/wifi/rejoindre", {{"code", c.code}});
        EXPECT_EQ(reponse.code, c.statut) << c.code;
        // An empty erreur marks the case that succeeds, whose answer has no message to compare.
        if (!c.erreur.empty()) {
            EXPECT_EQ(reponse.json()["erreur"], c.erreur) << c.code;
        }
    }
    // Positions are those of the snapshot's array. Index 1 is the expired 100002, marked by the
    // refused attempt; index 4 is 100005, reserved by the successful one.
    const json invitations = serveur.tirer()["invitations_maj"];
    EXPECT_EQ(invitations[1]["statut"], "expiree");
    EXPECT_EQ(invitations[4]["statut"], "reservee");
}

TEST_F(Sessions, ConnexionEtSesRefus) {
    json snapshot = snapshotDeBase();
    json revoque = compte("c-rev", "ancien", "operateur");
    revoque["actif"] = false;
    snapshot["comptes"].push_back(revoque);
    serveur.demarrer(snapshot);
    struct Cas {
        json corps;
        int code;
        std::string erreur;
    };
    // The cases follow the order of the checks: identifier, revocation, PIN, password. "ancien"
    // gives its right PIN and still gets the 403. "pin-gestioN" differs only in the case of its
    // last letter, and the number 12 must count as a wrong PIN, not as a malformed request. The
    // last case has the right PIN but no password.
    const std::vector<Cas> cas = {
        {{{"identifiant", "personne"}, {"pin_hash_hex", "x"}}, 401, "Identifiant introuvable sur l'appareil maître."},
        {{{"identifiant", "ancien"}, {"pin_hash_hex", "pin-ancien"}},
         403,
         "Ce compte collaborateur a été révoqué par le Propriétaire."},
        {{{"identifiant", "gestion"}, {"pin_hash_hex", ""}}, 401, "Code PIN incorrect."},
        {{{"identifiant", "gestion"}, {"pin_hash_hex", "pin-gestioN"}}, 401, "Code PIN incorrect."},
        {{{"identifiant", "gestion"}, {"pin_hash_hex", 12}}, 401, "Code PIN incorrect."},
        {{{"identifiant", "gestion"}, {"pin_hash_hex", "pin-gestion"}}, 401, "Mot de passe incorrect."},
    };
    for (const auto& c : cas) {
        const auto reponse = serveur.post("/api/wifi/login", c.corps);
        EXPECT_EQ(reponse.code, c.code) << c.corps;
        EXPECT_EQ(reponse.json()["erreur"], c.erreur) << c.corps;
    }

    // The owner logs in with the PIN alone; names are compared trimmed and in lower case.
    const auto reponse = serveur.post("/api/wifi/login", {{"identifiant", "  DIRECTRICE "},
                                                          {"pin_hash_hex", "pin-Directrice"},
                                                          {"device_label", std::string(100, 'e')}});
    ASSERT_EQ(reponse.code, 200);
    const json corps = reponse.json();
    // 64 lower-case hexadecimal digits, the text form of 32 bytes.
    EXPECT_EQ(corps["token"].get<std::string>().size(), 64u);
    EXPECT_EQ(corps["token"].get<std::string>().find_first_not_of("0123456789abcdef"), std::string::npos);
    // The account sent to the client must leave out the salt and the PIN hash.
    EXPECT_FALSE(corps["compte"].contains("sel_hex"));
    EXPECT_FALSE(corps["compte"].contains("pin_hash_hex"));
    // The account's own spelling comes back, not the padded capitals that were typed.
    EXPECT_EQ(corps["compte"]["identifiant"], "Directrice");
    EXPECT_EQ(corps["structure"]["nomOrganisme"], "Compagnie du Fleuve");
    const json sessions = serveur.commande("etat_serveur_wifi")["sessions"];
    ASSERT_EQ(sessions.size(), 1u);
    // The label of 100 characters is cut to 80.
    EXPECT_EQ(sessions[0]["device_label"], std::string(80, 'e'));
    EXPECT_EQ(sessions[0]["role"], "proprietaire");
    // 24 × 3,600 × 1,000 = 86,400,000 ms after login. The number is written out, so a change of
    // the session length shows up here.
    EXPECT_EQ(sessions[0]["expire_le_ms"], kDebutHorloge + 86'400'000);
}

TEST_F(Sessions, PremierAccesPersonnaliseLeCompte) {
    json snapshot = snapshotDeBase();
    // The last argument makes this an account still waiting for its first access. It is added at
    // the end, which is why comptes.back() finds it below.
    snapshot["comptes"].push_back(compte("c-new", "nouvelle", "operateur", true));
    serveur.demarrer(snapshot);
    const json identifiants = {
        {"identifiant", "nouvelle"}, {"pin_hash_hex", "pin-nouvelle"}, {"mot_de_passe_hash_hex", "mdp-nouvelle"}};

    // The PIN and password are right but no new ones are offered: the login is refused, and the
    // pull that follows must find no account changed.
    const auto sansNouveaux = serveur.post("/api/wifi/login", identifiants);
    EXPECT_EQ(sansNouveaux.code, 400);
    EXPECT_EQ(sansNouveaux.json()["erreur"],
              "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
              "nouveau PIN à 6 chiffres.");
    EXPECT_TRUE(serveur.tirer()["comptes_maj"].is_null());

    json avecNouveaux = identifiants;
    // Adds the three replacement values to the copy and keeps the old PIN and password, which
    // still prove who is logging in.
    avecNouveaux.update(
        {{"nouveau_sel_hex", "sel2"}, {"nouveau_pin_hash_hex", "pin2"}, {"nouveau_mdp_hash_hex", "mdp2"}});
    ASSERT_EQ(serveur.post("/api/wifi/login", avecNouveaux).code, 200);
    EXPECT_EQ(serveur.get("/api/wifi/salt?identifiant=nouvelle").corps,
              R"({"a_mot_de_passe":true,"ok":true,"premier_acces":false,"sel_hex":"sel2"})");

    // Snapshots pushed before the pull must not undo the change.
    serveur.pousserSnapshot(snapshot);
    EXPECT_EQ(serveur.get("/api/wifi/salt?identifiant=nouvelle").json()["sel_hex"], "sel2");
    // Up to this pull, the server alone holds the new PIN, salt and password. The pull is how the
    // change leaves it.
    const json comptes = serveur.tirer()["comptes_maj"];
    ASSERT_TRUE(comptes.is_array());
    EXPECT_EQ(comptes.back()["pin_hash_hex"], "pin2");
    EXPECT_EQ(comptes.back()["premier_acces"], false);
    // The new PIN and password are now the ones that log in.
    serveur.connecter("nouvelle", "pin2", "mdp2");
}

TEST_F(Sessions, InactiviteJusquAExactement300000Ms) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // Exactly at the limit the session is still good; the refusal begins one millisecond later.
    serveur.avancer(kInactiviteSessionMaxMs);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).code, 200);
    serveur.avancer(kInactiviteSessionMaxMs + 1);
    const auto expiree = serveur.get("/api/wifi/snapshot", jeton);
    EXPECT_EQ(expiree.code, 401);
    EXPECT_EQ(expiree.json()["erreur"], "Session expirée après 5 minutes d'inactivité.");
    // The expiry also revoked the session, so the same token now gets the revocation message. The
    // inactivity message is given only on the first refusal.
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).json()["erreur"], "Session révoquée par le Propriétaire.");
}

TEST_F(Sessions, DureeMaximaleDe24Heures) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // The page refreshes every few seconds; every four minutes is enough to stay active.
    constexpr std::uint64_t kPas = 240'000;
    // Each request renews the activity time, so four-minute steps never reach the five-minute
    // limit. 86,400,000 / 240,000 = 360 steps, and the last one, exactly at 24 hours, must still
    // be accepted.
    for (std::uint64_t ecoule = kPas; ecoule <= kDureeSessionMs; ecoule += kPas) {
        serveur.avancer(kPas);
        ASSERT_EQ(serveur.get("/api/wifi/snapshot", jeton).code, 200) << ecoule;
    }
    // Makes sure the loop ended exactly on the limit. If the step did not divide the session
    // length, the single millisecond added next would prove nothing.
    EXPECT_EQ(serveur.maintenant(), kDebutHorloge + kDureeSessionMs);
    serveur.avancer(1);
    const auto expiree = serveur.get("/api/wifi/snapshot", jeton);
    EXPECT_EQ(expiree.code, 401);
    EXPECT_EQ(expiree.json()["erreur"], "Session expirée (durée maximale de 24 heures atteinte).");
}

TEST_F(Sessions, DeconnexionEtRevocationParLeProprietaire) {
    serveur.demarrer(snapshotDeBase());
    const std::string premier = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    const std::string second = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");

    // Logging out with an unknown token, or with none, answers as a success: a client can repeat
    // it without handling an error.
    EXPECT_EQ(serveur.post("/api/wifi/logout", json::object(), "inconnu").corps, R"({"ok":true})");
    EXPECT_EQ(serveur.post("/api/wifi/logout", json::object()).code, 200);
    EXPECT_EQ(serveur.post("/api/wifi/logout", json::object(), premier).code, 200);
    // A session its own user closed gets the same message as one the owner revoked.
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", premier).json()["erreur"], "Session révoquée par le Propriétaire.");

    serveur.commande("revoquer_session_wifi", {{"token", second}});
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", second).json()["erreur"], "Session révoquée par le Propriétaire.");
    EXPECT_TRUE(serveur.commande("etat_serveur_wifi")["sessions"].empty());
    // A token of the right length that was never issued gets another message, which tells it apart
    // from a revoked one.
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", std::string(64, 'a')).json()["erreur"], "Session inconnue ou expirée.");
}

TEST_F(Sessions, UnSnapshotSansLeCompteRevoqueSesSessions) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
    json snapshot = snapshotDeBase();
    // Index 2 is the account "operateur". It stays in the snapshot, only inactive, and that is
    // enough to revoke its sessions when the snapshot is pushed.
    snapshot["comptes"][2]["actif"] = false;
    serveur.pousserSnapshot(snapshot);
    const auto reponse = serveur.get("/api/wifi/snapshot", jeton);
    EXPECT_EQ(reponse.code, 401);
    EXPECT_EQ(reponse.json()["erreur"], "Session révoquée par le Propriétaire.");
}

// Changes the accounts in memory instead of pushing a snapshot, because a push would revoke the
// session first. This way the request reaches the check of the account itself.
TEST_F(Sessions, CompteDisparuOuDesactiveEntreDeuxRequetes) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
    {
        std::lock_guard verrou(serveur.runtime().partage->verrou);
        // The session refers to its account by id, so renaming the id makes the account vanish for
        // it.
        serveur.runtime().partage->etat.comptes[2]["id"] = "autre";
    }
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).json()["erreur"], "Compte collaborateur introuvable.");
    {
        std::lock_guard verrou(serveur.runtime().partage->verrou);
        serveur.runtime().partage->etat.comptes[2]["id"] = "c-op";
        // The text "oui" is not the boolean true, so the account must count as inactive.
        serveur.runtime().partage->etat.comptes[2]["actif"] = "oui";
    }
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).json()["erreur"],
              "Ce compte a été révoqué par le Propriétaire.");
}

TEST_F(Sessions, LeFichierDEtatSurvitAuRedemarrageSansSessionsFinies) {
    const std::filesystem::path dossierEtat = dossier.chemin() / "KORVEL" / "com.korvel.scenarel";
    std::string active;
    std::uint64_t revision = 0;
    {
        ServeurEssai premier(dossier.chemin());
        premier.demarrer(snapshotDeBase());
        premier.connecter("gestion", "pin-gestion", "mdp-gestion");  // expires after 24 hours
        // Logs in and out at once, leaving a revoked session for the later login to clear away.
        premier.post("/api/wifi/logout", json::object(), premier.connecter("lecteur", "pin-lecteur", "mdp-lecteur"));
        // 60 seconds before the session of "gestion" ends, so the next login opens one that
        // outlives it.
        premier.avancer(kDureeSessionMs - 60'000);
        active = premier.connecter("operateur", "pin-operateur", "mdp-operateur");
        premier.muter(active, {{"op_uuid", "op-avant-redemarrage"},
                               {"type", "upsert"},
                               {"table", "tresorerie_scenarel"},
                               {"record", enregistrement("r1", 1)}});
        revision = premier.commande("etat_serveur_wifi")["revision"];
    }
    // The first server went out of scope with the block above, so the file is read with no server
    // running on the folder.
    const json fichier = json::parse(lireFichierEtat());
    // The session logged out a day earlier was forgotten at the last login; the expired one is kept.
    EXPECT_EQ(fichier["sessions"].size(), 2u);
    EXPECT_EQ(fichier["revision"], revision);
    EXPECT_EQ(fichier["applied_op_uuids"], json::array({"op-avant-redemarrage"}));
    // Only the file itself: no temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossierEtat), std::filesystem::directory_iterator()),
              1);

    // A new process, just past the first session's 24 hours.
    serveur.avancer(kDureeSessionMs + 1);
    // This server has its own clock, now at start + 24 h + 1 ms. The session of "gestion" is over
    // by 1 ms, while the active one has been idle for 60,001 ms, well under five minutes.
    const json statut = serveur.demarrer(snapshotDeBase());
    EXPECT_EQ(statut["revision"], revision);  // the larger of memory and file
    ASSERT_EQ(statut["sessions"].size(), 1u);
    EXPECT_EQ(statut["sessions"][0]["token"], active);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", active).code, 200);

    // The list of applied operations came back from the file, so the same op_uuid sent again is
    // recognised instead of being applied twice.
    const auto rejoue = serveur.muter(active, {{"op_uuid", "op-avant-redemarrage"},
                                               {"type", "upsert"},
                                               {"table", "tresorerie_scenarel"},
                                               {"record", enregistrement("r1", 1)}});
    EXPECT_EQ(rejoue.json()["idempotent"], true);
}

// The file of the folder that an identifier-less snapshot used to name is taken over once: its live
// session still opens the snapshot, its revoked one stays refused, its applied change stays applied.
TEST_F(Sessions, LAncienDossierDuFichierDEtatEstRepris) {
    const std::filesystem::path ancien = dossier.chemin() / "KORVEL" / "com.korvel.app" / "wifi_state.json";
    const std::filesystem::path actuel = dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
    // Writes a session as the state file holds it. All its times start from the clock's start, so
    // neither limit is reached and only "revoquee" separates the two.
    const auto session = [](const std::string& jeton, bool revoquee) {
        return json{{"token", jeton},
                    {"compte_id", "c-op"},
                    {"identifiant", "operateur"},
                    {"role", "operateur"},
                    {"cree_le_ms", kDebutHorloge},
                    {"derniere_activite_ms", kDebutHorloge},
                    {"expire_le_ms", kDebutHorloge + kDureeSessionMs},
                    {"revoquee", revoquee}};
    };
    const std::string vivante(64, 'a'), revoquee(64, 'b');
    std::filesystem::create_directories(ancien.parent_path());
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the server starts.
    std::ofstream(ancien) << json{{"applied_op_uuids", {"op-ancienne"}},
                                  {"revision", 40},
                                  {"sessions", {session(vivante, false), session(revoquee, true)}}}
                                 .dump();

    const json statut = serveur.demarrer(snapshotDeBase());
    EXPECT_EQ(statut["revision"], 40);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", vivante).code, 200);
    EXPECT_EQ(serveur.get("/api/wifi/snapshot", revoquee).code, 401);
    EXPECT_EQ(serveur
                  .muter(vivante, {{"op_uuid", "op-ancienne"},
                                   {"type", "upsert"},
                                   {"table", "tresorerie_scenarel"},
                                   {"record", enregistrement("r1", 1)}})
                  .json()["idempotent"],
              true);
    EXPECT_FALSE(std::filesystem::exists(ancien));
    EXPECT_TRUE(std::filesystem::exists(actuel));

    // Once the current folder has its file, an old file found again is left alone.
    std::ofstream(ancien) << R"({"revision":900})";
    // The larger revision wins at startup, so reading the old file would have given at least 900.
    // A smaller one shows it was not read.
    EXPECT_LT(serveur.demarrer(snapshotDeBase())["revision"], 900);
}

TEST_F(Sessions, FichierDEtatIllisibleIgnore) {
    std::filesystem::create_directories(dossier.chemin() / "KORVEL" / "com.korvel.scenarel");
    // JSON cut off in the middle of an array: startup must go on with no sessions instead of
    // failing.
    std::ofstream(dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json") << "{\"sessions\":[tronqu";
    const json statut = serveur.demarrer(snapshotDeBase());
    EXPECT_EQ(statut["revision"], 2);
    EXPECT_TRUE(statut["sessions"].empty());
}

TEST_F(Sessions, EssaisRepetesDUnPinFreines) {
    serveur.demarrer(snapshotDeBase());
    // The password is right, so the PIN alone causes the refusals.
    const json mauvais = {
        {"identifiant", "gestion"}, {"pin_hash_hex", "faux"}, {"mot_de_passe_hash_hex", "mdp-gestion"}};
    const json bon = {
        {"identifiant", "gestion"}, {"pin_hash_hex", "pin-gestion"}, {"mot_de_passe_hash_hex", "mdp-gestion"}};
    for (int i = 0; i < static_cast<int>(kEssaisPinCompte); ++i)
        EXPECT_EQ(serveur.post("/api/wifi/login", mauvais).json()["erreur"], "Code PIN incorrect.");

    // Even the right PIN is refused once the tries are used up, so the throttle decides before the
    // PIN does.
    const auto bloque = serveur.post("/api/wifi/login", bon);
    EXPECT_EQ(bloque.code, 401);
    EXPECT_EQ(bloque.json()["erreur"],
              "Trop de tentatives de connexion pour cet identifiant. Réessayez dans 80 secondes.");
    // Another identifier is not affected.
    serveur.connecter("operateur", "pin-operateur", "mdp-operateur");

    // After one interval a try is allowed again, and the right PIN gets in.
    serveur.avancer(kIntervalleEssaiPinCompteMs);
    serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // This device is now the account's own: three wrong PINs, then the right one, at once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(serveur.post("/api/wifi/login", mauvais).json()["erreur"], "Code PIN incorrect.");
    // The clock has not moved since the previous login, so waiting cannot explain this success.
    serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
}

}  // namespace
}  // namespace korvel::essai
