/*
 * Checks that PontAsynchrone answers page messages without holding up the window's loop. A message
 * enters through traiterMessage and reaches a command of TableLente or of a table local to the
 * test. The answer of a background body comes back as a function queued in BoucleEssai, so the
 * test thread must call tournerJusqua before Reponse holds it. Early refusals, main-thread
 * commands and deferred commands are expected to answer without a turn of the loop. The loop is
 * built before the bridge because the posting function keeps its address, and held bodies must be
 * released before the bridge is destroyed.
 */
#include "pont/pont_asynchrone.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "pont/commandes_automatisation.hpp"

namespace korvel {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Upper limit for a wait that should end much sooner; it turns a lost answer into a failed
// assertion instead of a test that hangs.
constexpr auto kDelaiAttente = 10s;

// Stands in for the window's loop: functions posted from any thread run only when the test thread
// turns the loop, so every answer can be checked to arrive on that thread.
class BoucleEssai {
public:
    // The returned function captures this, so the loop must outlive whatever holds it. The lock
    // covers only the push, and the notification follows once it is released, so the woken thread
    // can take the mutex at once.
    PosterSurBoucle poster() {
        return [this](std::function<void()> tache) {
            {
                std::lock_guard verrou(verrou_);
                taches_.push_back(std::move(tache));
            }
            arrivee_.notify_one();
        };
    }

    // Runs posted functions until `fini` holds; false after the time limit.
    bool tournerJusqua(const std::function<bool()>& fini) {
        const auto limite = std::chrono::steady_clock::now() + kDelaiAttente;
        while (!fini()) {
            std::unique_lock verrou(verrou_);
            // The predicate is tested before sleeping, so a task posted between two turns is not
            // missed. False means that the limit passed with the queue still empty.
            if (!arrivee_.wait_until(verrou, limite, [this] { return !taches_.empty(); })) return false;
            auto tache = std::move(taches_.front());
            taches_.pop_front();
            // The task runs unlocked: it may post again or call enAttente, and either would
            // deadlock on this non-recursive mutex.
            verrou.unlock();
            tache();
        }
        return true;
    }

    // Takes the lock because worker threads may be posting at the same moment.
    std::size_t enAttente() {
        std::lock_guard verrou(verrou_);
        return taches_.size();
    }

private:
    std::mutex verrou_;
    std::condition_variable arrivee_;
    std::deque<std::function<void()>> taches_;
};

// Holds one answer and the thread that delivered it. An empty resultat means that no answer has
// come yet, which is different from a refusal. The function from recevoir writes through this, so
// the object must stay in place until the answer arrives.
struct Reponse {
    std::optional<Resultat<json>> resultat;
    std::thread::id fil;

    RepondrePage recevoir() {
        return [this](Resultat<json> r) {
            resultat.emplace(std::move(r));
            fil = std::this_thread::get_id();
        };
    }
};

// A background command held until the test releases it.
struct TableLente {
    TableCommandes table;
    std::promise<void> liberation;
    // Initialised from liberation, which must therefore be declared first. A shared future lets
    // several held bodies wait for the same release, and it stays ready for bodies that start
    // later.
    std::shared_future<void> liberee = liberation.get_future().share();
    // Atomic because worker threads increment it while the test thread reads it.
    std::atomic<int> corpsLances = 0;

    TableLente() {
        table.enregistrer({"lente",
                           {{"valeur", TypeArgument::Entier, 0, 9}},
                           [this](const json& args) -> Resultat<json> {
                               // Counted before the wait, so a value of 1 tells the test that a
                               // worker is already inside the body.
                               ++corpsLances;
                               liberee.wait();
                               // Echoes the argument, so that each answer can be matched with its
                               // call.
                               return json(args["valeur"]);
                           },
                           Execution::ArrierePlan});
        table.enregistrer({"rapide", {}, [](const json&) -> Resultat<json> { return json("tout de suite"); }});
        table.enregistrer({"en_panne",
                           {},
                           [](const json&) -> Resultat<json> { throw std::runtime_error("réseau coupé"); },
                           Execution::ArrierePlan});
    }
    // May be called repeatedly: a test releases the bodies itself, then LiberationEnSortie does it
    // again on exit. A second set_value on the same promise would throw, hence the check.
    void liberer() {
        if (liberee.wait_for(0s) != std::future_status::ready) liberation.set_value();
    }
};

// Declared after the bridge, so that a failed assertion releases the held bodies before the
// bridge's pool waits for them.
struct LiberationEnSortie {
    TableLente& essai;
    ~LiberationEnSortie() { essai.liberer(); }
};

TEST(PontAsynchrone, UneCommandeLenteNeRetientNiLaBoucleNiLesAutresAppels) {
    TableLente essai;
    BoucleEssai boucle;
    PontAsynchrone pont(essai.table, boucle.poster());
    LiberationEnSortie liberation{essai};

    Reponse lente;
    pont.traiterMessage(R"({"commande":"lente","args":{"valeur":7}})", lente.recevoir());
    EXPECT_FALSE(lente.resultat) << "une commande d'arrière-plan ne répond pas pendant l'appel";

    // While the slow body is held, a main-thread command answers at once and the loop stays free.
    Reponse rapide;
    pont.traiterMessage(R"({"commande":"rapide"})", rapide.recevoir());
    ASSERT_TRUE(rapide.resultat);
    EXPECT_EQ(rapide.resultat->valeur(), json("tout de suite"));
    // An empty queue shows that the quick answer came straight from the call, not through a posted
    // function, and that the slow command has posted nothing so far.
    EXPECT_EQ(boucle.enAttente(), 0U);
    EXPECT_FALSE(lente.resultat);

    essai.liberer();
    ASSERT_TRUE(boucle.tournerJusqua([&] { return lente.resultat.has_value(); }));
    EXPECT_EQ(lente.resultat->valeur(), json(7));
    // The body ran on a worker, so equal thread identifiers prove that the answer was carried back
    // before being delivered.
    EXPECT_EQ(lente.fil, std::this_thread::get_id()) << "la réponse arrive sur la boucle de la fenêtre";
}

TEST(PontAsynchrone, LesVerificationsGeneriquesPrecedentToutCorps) {
    struct Cas {
        const char* message;
        const char* refus;
    };
    const Cas cas[] = {
        {"{pas du json", "Message de la page illisible : nom de commande attendu."},
        {R"({"commande":"lente","args":{}})", "Commande « lente » : argument « valeur » manquant."},
        {R"({"commande":"lente","args":{"valeur":"7"}})",
         "Commande « lente » : l'argument « valeur » doit être un entier de 0 à 9."},
        {R"({"commande":"lente","args":[]})", "Commande « lente » : les arguments doivent former un objet JSON."},
        {R"({"commande":"absente","args":{}})", "Commande inconnue : « absente »."},
    };
    TableLente essai;
    BoucleEssai boucle;
    PontAsynchrone pont(essai.table, boucle.poster());
    for (const auto& c : cas) {
        Reponse reponse;
        pont.traiterMessage(c.message, reponse.recevoir());
        // The loop is never turned in this test: a refusal has to be delivered before
        // traiterMessage returns, even for a background command.
        ASSERT_TRUE(reponse.resultat) << c.message;
        EXPECT_EQ(reponse.resultat->message(), c.refus);
    }
    EXPECT_EQ(essai.corpsLances, 0);
}

TEST(PontAsynchrone, UneFileBorneeEtUnePanneDeviennentDesRefus) {
    TableLente essai;
    BoucleEssai boucle;
    // One worker and one waiting place: value 1 occupies the worker, value 2 takes the place and
    // value 3 is refused. Without the wait below, the first task could still be in the queue when
    // the second arrives, and the second would be refused instead.
    PontAsynchrone pont(essai.table, boucle.poster(), 1, 1);
    LiberationEnSortie liberation{essai};

    Reponse enCours, enFile, deTrop;
    pont.traiterMessage(R"({"commande":"lente","args":{"valeur":1}})", enCours.recevoir());
    // The single worker must hold the first task before the queue is counted.
    const auto limite = std::chrono::steady_clock::now() + kDelaiAttente;
    while (essai.corpsLances == 0 && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(1ms);
    pont.traiterMessage(R"({"commande":"lente","args":{"valeur":2}})", enFile.recevoir());
    pont.traiterMessage(R"({"commande":"lente","args":{"valeur":3}})", deTrop.recevoir());
    ASSERT_TRUE(deTrop.resultat);
    EXPECT_EQ(deTrop.resultat->message(),
              "Commande « lente » refusée : trop de tâches en cours, réessayez dans un instant.");

    essai.liberer();
    // Both answers are awaited because the single worker runs the second body only after the
    // first. The release is already in effect by then, so the second does not block.
    ASSERT_TRUE(boucle.tournerJusqua([&] { return enCours.resultat && enFile.resultat; }));
    EXPECT_EQ(enFile.resultat->valeur(), json(2));

    // Sent once the two earlier answers are in, so the single waiting place is free again and the
    // refusal seen is that of the exception.
    Reponse panne;
    pont.traiterMessage(R"({"commande":"en_panne"})", panne.recevoir());
    ASSERT_TRUE(boucle.tournerJusqua([&] { return panne.resultat.has_value(); }));
    EXPECT_EQ(panne.resultat->message(), "Commande « en_panne » interrompue : réseau coupé");
}

TEST(PontAsynchrone, LaCommandeDAttenteDesParcoursRepondApresSonDelai) {
    TableCommandes table;
    enregistrerCommandesAutomatisation(table);
    BoucleEssai boucle;
    PontAsynchrone pont(table, boucle.poster());
    Reponse reponse;
    // Read before the message is sent, so the measured time covers the whole delay and cannot come
    // out shorter than it.
    const auto debut = std::chrono::steady_clock::now();
    pont.traiterMessage(R"({"commande":"patienter_essai","args":{"ms":50}})", reponse.recevoir());
    EXPECT_FALSE(reponse.resultat);
    ASSERT_TRUE(boucle.tournerJusqua([&] { return reponse.resultat.has_value(); }));
    EXPECT_EQ(reponse.resultat->valeur(), json(50));
    EXPECT_GE(std::chrono::steady_clock::now() - debut, 50ms);
}

// A deferred body keeps its answer for a later turn of the loop (a dialog, a page that loads).
TEST(PontAsynchrone, UneCommandeDiffereeRepondUneSeuleFoisQuoiQueFasseSonCorps) {
    TableCommandes table;
    // Outlives the body that fills it, which lets the test answer after traiterMessage has
    // returned.
    ReponseDifferee gardee;
    table.enregistrer(
        commandeDifferee("plus_tard", {}, [&](const json&, ReponseDifferee r) { gardee = std::move(r); }));
    table.enregistrer(commandeDifferee("deux_fois", {}, [](const json&, ReponseDifferee r) {
        r(json("première"));
        r(json("seconde"));
    }));
    table.enregistrer(commandeDifferee("oubliee", {}, [](const json&, ReponseDifferee) {}));
    table.enregistrer(commandeDifferee("en_panne", {},
                                       [](const json&, ReponseDifferee) { throw std::runtime_error("écran absent"); }));
    BoucleEssai boucle;
    PontAsynchrone pont(table, boucle.poster());

    Reponse plusTard;
    pont.traiterMessage(R"({"commande":"plus_tard"})", plusTard.recevoir());
    EXPECT_FALSE(plusTard.resultat);
    // Called on the test thread, and the answer is there at once, with no turn of the loop.
    gardee(json("prête"));
    ASSERT_TRUE(plusTard.resultat);
    EXPECT_EQ(plusTard.resultat->valeur(), json("prête"));

    int reponses = 0;
    pont.traiterMessage(R"({"commande":"deux_fois"})", [&](Resultat<json> r) {
        // A counter is needed because Reponse would simply overwrite a first answer with a second.
        // Here the second call of r must have no effect.
        ++reponses;
        EXPECT_EQ(r.valeur(), json("première"));
    });
    EXPECT_EQ(reponses, 1);

    struct Cas {
        const char* nom;
        const char* refus;
    };
    // The first body lets its ReponseDifferee be destroyed unused, and that alone must produce a
    // refusal. The second throws while also dropping it, and the page must receive the exception's
    // text, not the "sans réponse" sentence.
    for (const Cas& c : {Cas{"oubliee", "Commande « oubliee » interrompue sans réponse."},
                         Cas{"en_panne", "Commande « en_panne » interrompue : écran absent"}}) {
        Reponse reponse;
        pont.traiterMessage(std::string(R"({"commande":")") + c.nom + R"("})", reponse.recevoir());
        ASSERT_TRUE(reponse.resultat) << c.nom;
        EXPECT_EQ(reponse.resultat->message(), c.refus);
    }
    // A direct call has to return its result immediately, which a deferred command cannot do, so
    // the table refuses it.
    EXPECT_EQ(table.appeler("plus_tard", json::object()).message(),
              "Commande « plus_tard » : réponse attendue plus tard, appel direct impossible.");
}

}  // namespace
}  // namespace korvel
