#pragma once
// Writes the state file outside the server's lock, in groups. The changes that must be on file
// before their answer are handed over here: while one write is under way, those that arrive wait,
// are applied together once it ends (in their order of arrival) and go to the disk in the next
// single replacement of the file. Each write takes the content under the lock, after everything
// applied before it, and there is never more than one under way, so an older content never
// replaces a newer one. When a write fails, the changes of its group that needed the file are taken
// back before anything else can build on them, and refused.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "lan/systeme/services.hpp"

namespace korvel {

// Takes back, under the state's lock, what a change did.
using Annulation = std::function<void()>;

// One change handed over to the writer. `appliquer` runs under the state's lock on whichever
// thread leads the group, so it may only use what its owner keeps alive while it waits.
struct ChangementConsigne {
    std::function<void()> appliquer;
    // Set by `appliquer` (even to a function doing nothing) when the answer it prepared holds only
    // once the group is on file: a change accepted, or an answer computed from changes of the same
    // group. Called under the lock when that write fails, to take back what `appliquer` did.
    Annulation annuler;
    // After the group: the reason, when its write failed and the change was taken back.
    std::optional<std::string> echecEcriture;
    std::exception_ptr exception;
    bool fini = false;
};

class EcrivainEtatWifi {
public:
    // `verrou` is the state's; `serialiser` gives the file's content, under it.
    EcrivainEtatWifi(std::mutex& verrou, std::function<std::string()> serialiser, RemplacementFichier remplacer);

    // Under the lock: the state changed and the file must learn it, at `chemin` (none without a
    // local data folder: the changes that need the file are then refused).
    void demander(std::optional<std::filesystem::path> chemin);

    // Without the lock: writes what was asked for and not yet taken by a write (a failure is
    // ignored), leading the write when none is under way. Returns at once when nothing waits.
    void ecrire();

    // Without the lock: applies the change in the next group and waits until that group is on
    // file. Rethrows what `appliquer` threw.
    void appliquerPuisEcrire(ChangementConsigne& changement);

    // The lock, taken once no write is under way, for what replaces or hands over the queue and the
    // tables (snapshots, pulls, a start): changes taken back after a failed write must find them as
    // they left them. Groups wait meanwhile.
    std::unique_lock<std::mutex> verrouillerHorsEcriture();

    // Under the lock taken by `verrouillerHorsEcriture`: removes the temporary files an interrupted
    // write left in the state file's folder (the program killed between writing and renaming).
    void nettoyerTemporaires(const std::filesystem::path& dossier);

    // Changes waiting for the write under way, as tests and measurements observe the groups.
    std::size_t changementsEnAttente();

private:
    // Under the lock, with no write under way: applies the waiting changes, writes once if anything
    // was asked for, and settles each change of the group.
    void mener(std::unique_lock<std::mutex>& verrou);
    template <typename Condition>
    void attendre(std::unique_lock<std::mutex>& verrou, Condition fini);

    std::mutex& verrou_;
    std::function<std::string()> serialiser_;
    RemplacementFichier remplacer_;
    std::condition_variable changement_;
    std::deque<ChangementConsigne*> enAttente_;
    // Read without the lock by `ecrire`, which every answer goes through: most have asked for
    // nothing, and need not queue for the lock to learn it.
    std::atomic<bool> demande_{false};
    std::optional<std::filesystem::path> chemin_;
    bool ecritureEnCours_ = false;
    std::uint64_t ecrituresCommencees_ = 0;
    std::uint64_t ecrituresFinies_ = 0;
    int attentesHorsEcriture_ = 0;
};

}  // namespace korvel
