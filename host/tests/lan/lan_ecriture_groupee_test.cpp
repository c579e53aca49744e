// Changes that arrive while the state file is being written wait and go to the disk together in the
// next replacement of the file: every one answered 200 is on file, a failed write refuses its whole
// group and keeps nothing of it, and the file never goes back to an older state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "commun/json_compact.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/serveur.hpp"
#include "lan/sessions/sessions.hpp"
#include "mutations_essai.hpp"
#include "serveur_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr auto kAttenteMax = 10s;
constexpr std::string_view kRefusNonEcrit =
    "Changement non enregistré : l'appareil principal n'a pas pu l'écrire sur son disque :";

// Kept over whatever the server holds, as after a conflict the user settled: both orders accepted.
json forcee(json mutation) {
    mutation["force"] = true;
    return mutation;
}

// The state file's disk as the test wants it: writes as the system does, or fails them; can hold
// the next write until released; keeps every content written, in order, and tells whether two
// writes were ever under way at once.
class DisqueEssai {
public:
    RemplacementFichier remplacement() {
        return [this](const std::filesystem::path& chemin, std::string_view octets) { return ecrire(chemin, octets); };
    }

    void retenirProchaine() {
        std::lock_guard verrou(verrou_);
        retenir_ = true;
    }

    void attendreRetenue() {
        std::unique_lock verrou(verrou_);
        ASSERT_TRUE(changement_.wait_for(verrou, kAttenteMax, [&] { return retenue_; }));
    }

    void relacher(bool echouer) {
        std::lock_guard verrou(verrou_);
        echouer_ = echouer;
        retenue_ = false;
        changement_.notify_all();
    }

    std::vector<std::string> contenus() {
        std::lock_guard verrou(verrou_);
        return contenus_;
    }

    bool chevauchement() const { return chevauchement_; }

private:
    ErreurSysteme ecrire(const std::filesystem::path& chemin, std::string_view octets) {
        if (enCours_.fetch_add(1) > 0) chevauchement_ = true;
        bool echouer = false;
        {
            std::unique_lock verrou(verrou_);
            contenus_.emplace_back(octets);
            if (retenir_) {
                retenir_ = false;
                retenue_ = true;
                changement_.notify_all();
                changement_.wait(verrou, [&] { return !retenue_; });
            }
            echouer = echouer_;
        }
        const ErreurSysteme resultat =
            echouer ? ErreurSysteme{"rename", std::make_error_code(std::errc::no_space_on_device)}
                    : remplacerFichierEtat(chemin, octets);
        enCours_.fetch_sub(1);
        return resultat;
    }

    std::mutex verrou_;
    std::condition_variable changement_;
    bool retenir_ = false;
    bool retenue_ = false;
    bool echouer_ = false;
    std::vector<std::string> contenus_;
    std::atomic<int> enCours_{0};
    std::atomic<bool> chevauchement_{false};
};

// Holds a write of the state file (a revocation's, made by the main device on this thread's
// side), so that the changes sent meanwhile wait for the next one.
class EcritureRetenue {
public:
    EcritureRetenue(ServeurEssai& serveur, DisqueEssai& disque) : disque_(disque) {
        disque_.retenirProchaine();
        fil_ = std::jthread([&serveur] { serveur.commande("revoquer_session_wifi", {{"token", "aucune"}}); });
        disque_.attendreRetenue();
    }
    ~EcritureRetenue() { relacher(false); }

    void relacher(bool echouerEnsuite) { disque_.relacher(echouerEnsuite); }

private:
    DisqueEssai& disque_;
    std::jthread fil_;
};

void attendreEnAttente(ServeurEssai& serveur, std::size_t nombre) {
    const auto limite = std::chrono::steady_clock::now() + kAttenteMax;
    while (serveur.runtime().partage->ecrivain.changementsEnAttente() < nombre) {
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "les changements n'attendent pas l'écriture";
        std::this_thread::sleep_for(1ms);
    }
}

std::filesystem::path fichierEtat(const DossierTemporaire& dossier) {
    return dossier.chemin() / "KORVEL" / "com.korvel.scenarel" / "wifi_state.json";
}

TEST(EcritureGroupeeWifi, DesChangementsSimultanesSontTousTiresApresLaFinDuProgramme) {
    constexpr int kAppareils = 6;
    constexpr int kChangements = 15;
    DossierTemporaire dossier;
    {
        ServeurEssai avant(dossier.chemin());
        avant.demarrer(snapshotAvecPieces());
        std::vector<std::string> jetons;
        for (int a = 0; a < kAppareils; ++a) jetons.push_back(avant.connecter("gestion", "pin-gestion", "mdp-gestion"));
        std::vector<int> refus(kAppareils, 0);
        {
            std::vector<std::jthread> appareils;
            for (int a = 0; a < kAppareils; ++a)
                appareils.emplace_back([&, a] {
                    for (int n = 0; n < kChangements; ++n) {
                        const std::string id = "fiche-" + std::to_string(a) + "-" + std::to_string(n);
                        const auto reponse =
                            avant.muter(jetons[a], upsert("op-" + id, enregistrement(id, 1, "Reprise"), 1));
                        if (reponse.code != 200) ++refus[a];
                    }
                });
        }
        EXPECT_EQ(refus, std::vector<int>(kAppareils, 0));
        // The program ends here, before the main device's next pull.
    }

    ServeurEssai apres(dossier.chemin());
    apres.demarrer(snapshotAvecPieces());
    const std::vector<std::string> tirees = operations(apres.tirer());
    ASSERT_EQ(tirees.size(), static_cast<std::size_t>(kAppareils * kChangements));
    // Each device's changes, once each, in the order it sent them.
    for (int a = 0; a < kAppareils; ++a) {
        std::vector<std::string> siennes;
        for (const auto& op : tirees)
            if (op.starts_with("op-fiche-" + std::to_string(a) + "-")) siennes.push_back(op);
        std::vector<std::string> attendues;
        for (int n = 0; n < kChangements; ++n)
            attendues.push_back("op-fiche-" + std::to_string(a) + "-" + std::to_string(n));
        EXPECT_EQ(siennes, attendues) << "appareil " << a;
    }
}

TEST(EcritureGroupeeWifi, UneEcritureRefuseeRefuseToutSonGroupeEtNEnGardeRien) {
    DossierTemporaire dossier;
    // A full list of applied operations, so that an accepted upsert cuts its oldest.
    json operationsAnciennes = json::array();
    for (int n = 0; n < 1000; ++n) operationsAnciennes.push_back("op-ancienne-" + std::to_string(n));
    std::filesystem::create_directories(fichierEtat(dossier).parent_path());
    std::ofstream(fichierEtat(dossier)) << jsonCompact(json{{"applied_op_uuids", operationsAnciennes}});

    DisqueEssai disque;
    ServeurEssai serveur(dossier.chemin(), {}, disque.remplacement());
    serveur.demarrer(snapshotAvecPieces());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    ASSERT_EQ(serveur.muter(jeton, upsert("op-garde", enregistrement("piece-3", 3, "Gardée"), 3)).code, 200);
    const json avant = serveur.get("/api/wifi/snapshot", jeton).json();

    struct Groupe {
        const char* cas;
        json premier;
        json second;
    };
    const std::vector<Groupe> groupes = {
        {"une fiche dans une table encore absente et une suppression",
         upsert("op-troupe", {{"id", "membre-1"}, {"nom", "Awa"}}, 0, "membres_troupe"),
         suppression("op-s", "piece-7")},
        {"deux versions de la même fiche, la seconde sur la première",
         forcee(upsert("op-v5", enregistrement("piece-3", 4, "Perdue"), 4)),
         forcee(upsert("op-v6", enregistrement("piece-3", 4, "Perdue aussi"), 4))},
        {"la même opération deux fois", upsert("op-double", enregistrement("piece-9", 0), 0),
         upsert("op-double", enregistrement("piece-9", 0), 0)},
    };
    for (const Groupe& groupe : groupes) {
        std::array<ReponseBrute, 2> reponses;
        std::size_t ecritsAvantGroupe = 0;
        {
            EcritureRetenue retenue(serveur, disque);
            std::jthread premier([&] { reponses[0] = serveur.muter(jeton, groupe.premier); });
            std::jthread second([&] { reponses[1] = serveur.muter(jeton, groupe.second); });
            attendreEnAttente(serveur, 2);
            ecritsAvantGroupe = disque.contenus().size();
            retenue.relacher(true);
        }
        for (const auto& reponse : reponses) {
            EXPECT_EQ(reponse.code, 503) << groupe.cas << " : " << reponse.corps;
            EXPECT_TRUE(reponse.json().value("erreur", "").starts_with(kRefusNonEcrit)) << reponse.corps;
        }
        // Both in one replacement of the file.
        const auto contenus = disque.contenus();
        ASSERT_EQ(contenus.size(), ecritsAvantGroupe + 1) << groupe.cas;
        const auto ecrites = operations(json::parse(contenus.back()));
        for (const json* change : {&groupe.premier, &groupe.second})
            EXPECT_NE(std::find(ecrites.begin(), ecrites.end(), (*change)["op_uuid"]), ecrites.end()) << groupe.cas;

        disque.relacher(false);
        const json apres = serveur.get("/api/wifi/snapshot", jeton).json();
        EXPECT_EQ(apres["tables"], avant["tables"]) << groupe.cas;
        EXPECT_EQ(apres["tombstones"], avant["tombstones"]) << groupe.cas;
    }

    EXPECT_EQ(operations(serveur.tirer()), std::vector<std::string>{"op-garde"});
    // The operations the refused upserts cut are remembered again; the refused ones are not.
    EXPECT_EQ(serveur.muter(jeton, suppression("op-ancienne-1", "piece-7")).json().value("idempotent", false), true);
    const auto renvoi = serveur.muter(jeton, groupes[0].second);
    EXPECT_EQ(renvoi.code, 200) << renvoi.corps;
    EXPECT_FALSE(renvoi.json().contains("idempotent"));
}

// What a change did inside a group whose write fails is taken back with it, whatever the change's
// own answer would have been: the sessions a first-access login ended to stay within the account's
// bound are open again, and an answer computed from a change of the group is refused as the group
// is, not given as if that change had held.
TEST(EcritureGroupeeWifi, UnGroupeRefuseNeLaisseAucunEffetDeSesChangements) {
    constexpr std::uint64_t kVersionLimite = (1ULL << 53) - 1;
    const json premierAcces = {
        {"identifiant", "nouvelle"}, {"pin_hash_hex", "pin-nouvelle"}, {"mot_de_passe_hash_hex", "mdp-nouvelle"},
        {"nouveau_sel_hex", "sel2"}, {"nouveau_pin_hash_hex", "pin2"}, {"nouveau_mdp_hash_hex", "mdp2"}};
    struct Cas {
        const char* cas;
        // Run before the group; may leave what `verifier` looks at in `jetons`.
        std::function<void(ServeurEssai&, std::vector<std::string>& jetons)> preparer;
        // Sent in this order while a write is held, so that they share the next one.
        std::vector<std::function<ReponseBrute(ServeurEssai&, const std::string& jeton)>> groupe;
        std::string_view refus;
        std::function<void(ServeurEssai&, const std::vector<std::string>& jetons)> verifier;
    };
    const std::vector<Cas> cas = {
        {"un premier accès sur un compte qui a déjà toutes ses sessions",
         [&](ServeurEssai& serveur, std::vector<std::string>& jetons) {
             // The owner reset an account whose devices were all logged in.
             json snapshot = snapshotAvecPieces();
             snapshot["comptes"].push_back(compte("c-new", "nouvelle", "operateur"));
             serveur.pousserSnapshot(snapshot);
             for (std::size_t n = 0; n < kMaxSessionsOuvertesParCompte; ++n)
                 jetons.push_back(serveur.connecter("nouvelle", "pin-nouvelle", "mdp-nouvelle"));
             snapshot["comptes"].back()["premier_acces"] = true;
             serveur.pousserSnapshot(snapshot);
         },
         {[&](ServeurEssai& serveur, const std::string&) { return serveur.post("/api/wifi/login", premierAcces); }},
         "Connexion non enregistrée : l'appareil principal n'a pas pu l'écrire sur son disque :",
         [](ServeurEssai& serveur, const std::vector<std::string>& jetons) {
             for (const auto& jeton : jetons) EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).code, 200);
             EXPECT_EQ(serveur.get("/api/wifi/salt?identifiant=nouvelle").json()["premier_acces"], true);
         }},
        {"une version portée à la limite puis dépassée dans le même groupe",
         [](ServeurEssai&, std::vector<std::string>&) {},
         {[&](ServeurEssai& serveur, const std::string& jeton) {
              return serveur.muter(jeton,
                                   forcee(upsert("op-limite", enregistrement("piece-3", 3), kVersionLimite - 1)));
          },
          [](ServeurEssai& serveur, const std::string& jeton) {
              return serveur.muter(jeton, forcee(upsert("op-au-dela", enregistrement("piece-3", 3), 0)));
          }},
         kRefusNonEcrit,
         [](ServeurEssai& serveur, const std::vector<std::string>&) {
             const json tables =
                 serveur.get("/api/wifi/snapshot", serveur.connecter("gestion", "pin-gestion", "mdp-gestion"))
                     .json()["tables"][kTablePieces];
             EXPECT_EQ(tables[0]["version_enregistrement"], 3) << tables.dump();
         }},
    };
    for (const Cas& c : cas) {
        DossierTemporaire dossier;
        DisqueEssai disque;
        ServeurEssai serveur(dossier.chemin(), {}, disque.remplacement());
        serveur.demarrer(snapshotAvecPieces());
        const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
        std::vector<std::string> jetons;
        c.preparer(serveur, jetons);
        std::vector<ReponseBrute> reponses(c.groupe.size());
        {
            EcritureRetenue retenue(serveur, disque);
            std::vector<std::jthread> envois;
            for (std::size_t n = 0; n < c.groupe.size(); ++n) {
                envois.emplace_back([&, n] { reponses[n] = c.groupe[n](serveur, jeton); });
                attendreEnAttente(serveur, n + 1);
            }
            retenue.relacher(true);
        }
        disque.relacher(false);
        for (const auto& reponse : reponses) {
            EXPECT_EQ(reponse.code, 503) << c.cas << " : " << reponse.corps;
            EXPECT_TRUE(reponse.json().value("erreur", "").starts_with(c.refus)) << c.cas << " : " << reponse.corps;
        }
        c.verifier(serveur, jetons);
    }
}

// Changes waiting for a slow write hold none of the server's workers: many more than there are
// workers join the next group, and a change without a session is still refused at once meanwhile.
TEST(EcritureGroupeeWifi, DesChangementsQuiAttendentLEcritureNOccupentAucunTraitement) {
    constexpr std::size_t kChangements = 3 * kFilsTraitementMax;
    DossierTemporaire dossier;
    DisqueEssai disque;
    ServeurEssai serveur(dossier.chemin(), {}, disque.remplacement());
    serveur.demarrer(snapshotAvecPieces());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    std::vector<ReponseBrute> reponses(kChangements);
    std::size_t ecritsAvantGroupe = 0;
    {
        EcritureRetenue retenue(serveur, disque);
        std::vector<std::jthread> appareils;
        for (std::size_t n = 0; n < kChangements; ++n)
            appareils.emplace_back([&, n] {
                const std::string id = "fiche-" + std::to_string(n);
                reponses[n] = serveur.muter(jeton, upsert("op-" + id, enregistrement(id, 1), 1));
            });
        attendreEnAttente(serveur, kChangements);
        EXPECT_EQ(serveur.muter("jeton-inconnu", upsert("op-intrus", enregistrement("x", 1), 1)).code, 401);
        ecritsAvantGroupe = disque.contenus().size();
        retenue.relacher(false);
    }
    for (const auto& reponse : reponses) EXPECT_EQ(reponse.code, 200) << reponse.corps;
    const auto contenus = disque.contenus();
    ASSERT_EQ(contenus.size(), ecritsAvantGroupe + 1);
    EXPECT_EQ(operations(json::parse(contenus.back())).size(), kChangements);
}

// The main device's pull and snapshot wait for the write under way: a change that this write may
// still refuse is never handed over, nor laid over the main device's tables once refused.
TEST(EcritureGroupeeWifi, LeTirageEtLInstantaneAttendentLEcritureEnCours) {
    DossierTemporaire dossier;
    DisqueEssai disque;
    ServeurEssai serveur(dossier.chemin(), {}, disque.remplacement());
    serveur.demarrer(snapshotAvecPieces());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");

    disque.retenirProchaine();
    ReponseBrute refus;
    json tirage;
    {
        std::jthread change(
            [&] { refus = serveur.muter(jeton, upsert("op-retenu", enregistrement("piece-3", 3), 3)); });
        disque.attendreRetenue();
        std::jthread instantane([&] { serveur.pousserSnapshot(snapshotAvecPieces()); });
        std::jthread tireur([&] { tirage = serveur.tirer(); });
        // Time for both to reach the lock while the write is held.
        std::this_thread::sleep_for(100ms);
        disque.relacher(true);
    }
    disque.relacher(false);
    EXPECT_EQ(refus.code, 503) << refus.corps;
    EXPECT_TRUE(tirage["mutations"].empty()) << tirage.dump();
    const json tables = serveur.get("/api/wifi/snapshot", jeton).json()["tables"][kTablePieces];
    EXPECT_EQ(tables[0]["version_enregistrement"], 3) << tables.dump();
    EXPECT_TRUE(serveur.tirer()["mutations"].empty());
}

// Changes, logins, logouts, pulls and snapshots at once: one write at a time, each newer than the
// one before, the last one the state as it ends.
TEST(EcritureGroupeeWifi, LeFichierNeRevientJamaisAUnEtatPlusAncien) {
    DossierTemporaire dossier;
    DisqueEssai disque;
    ServeurEssai serveur(dossier.chemin(), {}, disque.remplacement());
    serveur.demarrer(snapshotAvecPieces());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    {
        std::vector<std::jthread> fils;
        for (int a = 0; a < 4; ++a)
            fils.emplace_back([&, a] {
                for (int n = 0; n < 12; ++n) {
                    const std::string id = "fiche-" + std::to_string(a) + "-" + std::to_string(n);
                    EXPECT_EQ(serveur.muter(jeton, upsert("op-" + id, enregistrement(id, 1), 1)).code, 200);
                }
            });
        fils.emplace_back([&] {
            for (int n = 0; n < 6; ++n) {
                const std::string autre = serveur.connecter("operateur", "pin-operateur", "mdp-operateur");
                serveur.post("/api/wifi/logout", json::object(), autre);
            }
        });
        for (int n = 0; n < 6; ++n) {
            serveur.tirer();
            serveur.pousserSnapshot(snapshotAvecPieces());
        }
    }
    // A snapshot changes the revision without a write: one more write, to compare with the state.
    serveur.commande("revoquer_session_wifi", {{"token", "aucune"}});
    EXPECT_FALSE(disque.chevauchement());
    const auto contenus = disque.contenus();
    std::uint64_t revision = 0;
    for (const auto& contenu : contenus) {
        const std::uint64_t suivante = json::parse(contenu)["revision"].get<std::uint64_t>();
        EXPECT_GE(suivante, revision);
        revision = suivante;
    }
    EtatPartage& partage = *serveur.runtime().partage;
    std::lock_guard verrou(partage.verrou);
    EXPECT_EQ(contenus.back(), serialiserEtatWifi(partage.etat));
}

}  // namespace
}  // namespace korvel::essai
