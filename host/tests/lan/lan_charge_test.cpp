// Eight devices send a thousand changes each while the main device pulls every 50 ms: every
// accepted change must reach the main device exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "serveur_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

// Together these give 8 × 1000 = 8000 expected changes, the exact total the final assertions
// require, so changing either constant scales the test by itself.
constexpr int kAppareils = 8;
constexpr int kChangementsParAppareil = 1000;
constexpr std::chrono::milliseconds kIntervalleTirage{50};
// Device threads check this limit before each change and stop on their own, so a slow run ends in
// a failed assertion instead of hanging.
constexpr std::chrono::seconds kDureeMaximale{240};

TEST(ChargeWifi, ChaqueChangementAccepteEstTireUneSeuleFois) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin());
    serveur.demarrer(snapshotDeBase());
    const auto limite = std::chrono::steady_clock::now() + kDureeMaximale;

    std::vector<std::string> jetons;
    // Every device logs in to the same account, so the server's cap on open sessions per account
    // must stay at 8 or more, or the first tokens would be revoked and their changes refused.
    for (int i = 0; i < kAppareils; ++i) jetons.push_back(serveur.connecter("gestion", "pin-gestion", "mdp-gestion"));

    std::mutex verrouAcceptes;
    std::set<std::string> acceptes;
    std::atomic<int> refus{0};
    std::atomic<int> appareilsFinis{0};
    std::vector<std::thread> appareils;
    for (int a = 0; a < kAppareils; ++a) {
        appareils.emplace_back([&, a] {
            for (int n = 0; n < kChangementsParAppareil && std::chrono::steady_clock::now() < limite; ++n) {
                const std::string op = "op-" + std::to_string(a) + "-" + std::to_string(n);
                // Half of the changes touch records shared by all devices, without a base version; the
                // tables stay small, as an organisation's are.
                const std::string id = n % 2 ? "partage-" + std::to_string(n % 10)
                                             : "appareil-" + std::to_string(a) + "-" + std::to_string(n % 50);
                // For example, n = 3 deletes partage-3 and n = 10 deletes the device's own record
                // 10. A delete may come before any upsert of that record, and must still be
                // accepted.
                const json mutation =
                    n % 7 == 3 ? json{{"op_uuid", op}, {"type", "delete"}, {"table", "tresorerie_scenarel"}, {"id", id}}
                               : json{{"op_uuid", op},
                                      {"type", "upsert"},
                                      {"table", "tresorerie_scenarel"},
                                      {"record", enregistrement(id, 1)}};
                const auto reponse = serveur.muter(jetons[static_cast<std::size_t>(a)], mutation);
                // An answer marked idempotent counts as a refusal: each op_uuid is sent once, so
                // the server should never have seen it before.
                if (reponse.code == 200 && !reponse.json().contains("idempotent")) {
                    std::lock_guard verrou(verrouAcceptes);
                    acceptes.insert(op);
                } else {
                    ++refus;
                }
            }
            // Counted even when the time limit cut the loop short, otherwise the pulling loop
            // below would never end.
            ++appareilsFinis;
        });
    }

    // Only the main thread touches this map, so it needs no lock. An op_uuid returned by two pulls
    // reaches 2 here.
    std::map<std::string, int> tires;
    const auto tirer = [&] {
        const json tirage = serveur.tirer();
        for (const auto& mutation : tirage["mutations"]) ++tires[mutation["op_uuid"].get<std::string>()];
    };
    while (appareilsFinis.load() < kAppareils) {
        tirer();
        std::this_thread::sleep_for(kIntervalleTirage);
    }
    for (auto& appareil : appareils) appareil.join();
    // Changes accepted after the loop's last pull are still waiting on the server; with all
    // devices joined, this pull collects the remainder.
    tirer();

    ASSERT_LT(std::chrono::steady_clock::now(), limite) << "charge non terminée dans le temps imparti";
    EXPECT_EQ(refus.load(), 0);
    EXPECT_EQ(acceptes.size(), static_cast<std::size_t>(kAppareils * kChangementsParAppareil));
    // Equal sizes, plus the membership check on each pulled op below, prove that both sets are the
    // same: nothing lost and nothing invented.
    EXPECT_EQ(tires.size(), acceptes.size());
    for (const auto& [op, fois] : tires) {
        EXPECT_EQ(fois, 1) << op;
        EXPECT_TRUE(acceptes.count(op)) << op;
    }
}

}  // namespace
}  // namespace korvel::essai
