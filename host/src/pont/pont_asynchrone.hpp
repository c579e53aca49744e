#pragma once
// Answers the page's messages without ever holding the window's thread for a slow command. Every
// message is checked on the window's thread with the table's generic checks; a command marked
// `Execution::ArrierePlan` then runs on the task pool, and its answer is handed back to the
// window's loop, which is the only thread that may reply to the page.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "commun/resultat.hpp"
#include "pont/pool_taches.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

// Enough for the update check and download to run side by side with a margin.
inline constexpr std::size_t kOuvriersPont = 4;
inline constexpr std::size_t kMaxTachesEnAttente = 16;

// Runs a function on the window's loop, from any thread (g_idle_add on GTK).
using PosterSurBoucle = std::function<void(std::function<void()>)>;
// Called exactly once per message, always on the window's loop.
using RepondrePage = std::function<void(Resultat<nlohmann::json>)>;

class PontAsynchrone {
public:
    PontAsynchrone(const TableCommandes& table, PosterSurBoucle poster, std::size_t maxOuvriers = kOuvriersPont,
                   std::size_t maxEnAttente = kMaxTachesEnAttente);

    // To be called on the window's loop. Refusals and main-thread commands answer before it
    // returns; background commands answer later through the poster, deferred ones from a later
    // turn of the loop.
    void traiterMessage(std::string_view messageJson, RepondrePage repondre);

private:
    const TableCommandes& table_;
    PosterSurBoucle poster_;
    PoolTaches pool_;
};

}  // namespace korvel
