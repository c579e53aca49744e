#pragma once
// A small pool of worker threads for the bridge's slow commands. Workers are started on demand,
// up to a fixed number; tasks beyond them wait in a bounded queue, and a task that finds the queue
// full is refused at once rather than piling up behind a stalled network.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvel {

class PoolTaches {
public:
    PoolTaches(std::size_t maxOuvriers, std::size_t maxEnAttente);
    // Tasks still queued are dropped; tasks already running are waited for.
    ~PoolTaches();
    PoolTaches(const PoolTaches&) = delete;
    PoolTaches& operator=(const PoolTaches&) = delete;

    // False when the queue is full: the task will never run.
    bool soumettre(std::function<void()> tache);

private:
    void travailler();

    const std::size_t maxOuvriers_;
    const std::size_t maxEnAttente_;
    std::mutex verrou_;
    std::condition_variable travail_;
    std::deque<std::function<void()>> enAttente_;
    std::vector<std::thread> ouvriers_;
    std::size_t libres_ = 0;
    bool arret_ = false;
};

}  // namespace korvel
