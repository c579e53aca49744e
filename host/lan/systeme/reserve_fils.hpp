#pragma once
// Threads kept waiting a short while for the next piece of work, rather than ending. Starting and
// ending a thread costs the system more than serving a small answer (its stack is mapped, then
// given back, and every other core is told so); a waiting thread costs one wake-up.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace korvel {

template <typename Travail>
class ReserveFils {
public:
    explicit ReserveFils(std::size_t maxEnAttente) : maxEnAttente_(maxEnAttente) {}

    // Gives `travail` to a waiting thread. When none is free to take it, it comes back, and the
    // caller starts a thread for it.
    std::optional<Travail> confier(Travail travail) {
        {
            std::lock_guard verrou(verrou_);
            // Each piece handed over has a thread of its own among those waiting: none can be left
            // behind by a thread whose wait ended at the same moment.
            if (ferme_ || confies_.size() >= enAttente_) return std::optional<Travail>(std::move(travail));
            confies_.push_back(std::move(travail));
        }
        arrivee_.notify_one();
        return std::nullopt;
    }

    // A thread with nothing left to do: the next piece handed over within `delai`, or nothing, and
    // the thread then ends (also at once when enough threads wait already or the reserve is closed).
    std::optional<Travail> attendre(std::chrono::milliseconds delai) {
        std::unique_lock verrou(verrou_);
        if (ferme_ || enAttente_ >= maxEnAttente_) return std::nullopt;
        ++enAttente_;
        arrivee_.wait_for(verrou, delai, [&] { return ferme_ || !confies_.empty(); });
        --enAttente_;
        if (confies_.empty()) return std::nullopt;
        std::optional<Travail> travail(std::move(confies_.front()));
        confies_.pop_front();
        return travail;
    }

    // Wakes every waiting thread, which then ends, and hands back what was given and not yet taken,
    // for the caller to drop. Nothing is taken in afterwards.
    std::deque<Travail> fermer() {
        std::deque<Travail> restants;
        {
            std::lock_guard verrou(verrou_);
            ferme_ = true;
            restants.swap(confies_);
        }
        arrivee_.notify_all();
        return restants;
    }

    std::size_t enAttente() const {
        std::lock_guard verrou(verrou_);
        return enAttente_;
    }

private:
    const std::size_t maxEnAttente_;
    mutable std::mutex verrou_;
    std::condition_variable arrivee_;
    std::deque<Travail> confies_;
    std::size_t enAttente_ = 0;
    bool ferme_ = false;
};

}  // namespace korvel
