/*
 * Workers and submitters share the queue, the idle count and the stop flag under one mutex. A
 * submitted task is queued, then either a new worker starts or a waiting one is notified. The
 * destructor sets the flag, wakes the workers and joins them.
 */
#include "pont/pool_taches.hpp"

namespace korvel {

PoolTaches::PoolTaches(std::size_t maxOuvriers, std::size_t maxEnAttente)
    : maxOuvriers_(maxOuvriers), maxEnAttente_(maxEnAttente) {}

PoolTaches::~PoolTaches() {
    {
        std::lock_guard verrou(verrou_);
        arret_ = true;
        enAttente_.clear();
    }
    travail_.notify_all();
    for (auto& ouvrier : ouvriers_) ouvrier.join();
}

bool PoolTaches::soumettre(std::function<void()> tache) {
    std::lock_guard verrou(verrou_);
    if (enAttente_.size() >= maxEnAttente_) return false;
    enAttente_.push_back(std::move(tache));
    // Compares with the queue length, not zero: one idle worker and two queued tasks start a
    // second worker.
    if (libres_ < enAttente_.size() && ouvriers_.size() < maxOuvriers_) {
        ouvriers_.emplace_back([this] { travailler(); });
    } else {
        travail_.notify_one();
    }
    return true;
}

void PoolTaches::travailler() {
    std::unique_lock verrou(verrou_);
    for (;;) {
        ++libres_;
        travail_.wait(verrou, [this] { return arret_ || !enAttente_.empty(); });
        --libres_;
        if (arret_) return;
        auto tache = std::move(enAttente_.front());
        enAttente_.pop_front();
        verrou.unlock();
        // Runs unlocked, so that other workers and submitters can take the mutex meanwhile.
        tache();
        verrou.lock();
    }
}

}  // namespace korvel
