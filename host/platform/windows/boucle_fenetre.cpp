#include "boucle_fenetre.hpp"

#include <utility>

namespace korvel {

void BoucleFenetre::attacher(HWND fenetre) {
    std::lock_guard verrou(verrou_);
    fenetre_ = fenetre;
}

void BoucleFenetre::detacher() {
    std::lock_guard verrou(verrou_);
    fenetre_ = nullptr;
    taches_.clear();
}

void BoucleFenetre::poster(std::function<void()> tache) {
    std::lock_guard verrou(verrou_);
    if (!fenetre_) return;
    taches_.push_back(std::move(tache));
    // One wake-up for the whole batch that piles up before the window gets to it.
    if (taches_.size() == 1) PostMessageW(fenetre_, kMessageTachesEnAttente, 0, 0);
}

void BoucleFenetre::executerEnAttente() {
    std::deque<std::function<void()>> lot;
    {
        std::lock_guard verrou(verrou_);
        lot.swap(taches_);
    }
    // Outside the lock: a task may post further tasks.
    for (auto& tache : lot) tache();
}

}  // namespace korvel
