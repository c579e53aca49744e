// The threads kept waiting for the next connection: what is handed over reaches exactly one waiting
// thread, nothing is handed to a thread that is not there, and closing ends the wait at once.
#include "lan/systeme/reserve_fils.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace korvel::essai {
namespace {

using namespace std::chrono_literals;

// Long enough that a test passing on a wait means the wait was ended, never that it ran out.
constexpr auto kAttenteLongue = 60s;

void attendreEnAttente(const ReserveFils<int>& reserve, std::size_t nombre) {
    while (reserve.enAttente() != nombre) std::this_thread::sleep_for(1ms);
}

TEST(ReserveFils, SansFilEnAttenteLeTravailRevientAuDonneur) {
    ReserveFils<int> reserve(4);
    EXPECT_EQ(reserve.confier(7), 7);
    // A thread whose wait ran out took nothing and leaves nothing behind.
    EXPECT_EQ(reserve.attendre(1ms), std::nullopt);
    EXPECT_EQ(reserve.confier(8), 8);
}

TEST(ReserveFils, ChaqueTravailConfieVaAUnSeulFilEnAttente) {
    ReserveFils<int> reserve(4);
    std::atomic<int> somme{0};
    std::atomic<int> recus{0};
    std::vector<std::jthread> fils;
    for (int i = 0; i < 3; ++i)
        fils.emplace_back([&] {
            if (const auto travail = reserve.attendre(kAttenteLongue)) {
                somme += *travail;
                ++recus;
            }
        });
    attendreEnAttente(reserve, 3);
    EXPECT_EQ(reserve.confier(1), std::nullopt);
    EXPECT_EQ(reserve.confier(10), std::nullopt);
    EXPECT_EQ(reserve.confier(100), std::nullopt);
    // Three threads, three pieces: a fourth has no thread left to take it, even before the three
    // have woken.
    EXPECT_EQ(reserve.confier(1000), 1000);
    fils.clear();
    EXPECT_EQ(somme.load(), 111);
    EXPECT_EQ(recus.load(), 3);
}

TEST(ReserveFils, AuDelaDuMaximumUnFilNAttendPas) {
    ReserveFils<int> reserve(2);
    std::vector<std::jthread> fils;
    for (int i = 0; i < 2; ++i) fils.emplace_back([&] { (void)reserve.attendre(kAttenteLongue); });
    attendreEnAttente(reserve, 2);
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(reserve.attendre(kAttenteLongue), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, kAttenteLongue / 2);
    (void)reserve.fermer();
}

TEST(ReserveFils, FermerReveilleAussitotLesFilsQuiAttendent) {
    ReserveFils<int> reserve(4);
    std::atomic<int> finis{0};
    std::vector<std::jthread> fils;
    for (int i = 0; i < 2; ++i)
        fils.emplace_back([&] {
            (void)reserve.attendre(kAttenteLongue);
            ++finis;
        });
    attendreEnAttente(reserve, 2);
    const auto debut = std::chrono::steady_clock::now();
    (void)reserve.fermer();
    fils.clear();
    EXPECT_EQ(finis.load(), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, kAttenteLongue / 2);
    // Closed: nothing is taken in, no thread waits.
    EXPECT_EQ(reserve.confier(5), 5);
    EXPECT_EQ(reserve.attendre(kAttenteLongue), std::nullopt);
}

}  // namespace
}  // namespace korvel::essai
