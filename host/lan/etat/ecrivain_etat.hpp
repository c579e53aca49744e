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
    // Handed over with `appliquerPuisRappeler`: called once the group is settled, without the lock,
    // on the thread that led it; the change is not touched again after it.
    std::function<void()> suite;
    // The request body's bytes the change keeps alive (parsed) while it waits.
    std::size_t octets = 0;
};

// The bodies of the changes waiting without a thread, together: a parsed body takes up to some 35
// times its bytes, so this bounds what a flood of changes keeps in memory while a write is slow.
// Past it, a change waits on its own thread, as the body budget makes a large body wait.
inline constexpr std::size_t kOctetsEnAttenteSansFil = 512 * 1024;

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
    // file. What `appliquer` threw is left in the change's `exception`.
    void appliquerPuisEcrire(ChangementConsigne& changement);

    // Without the lock: hands the change (its `suite` set) to the next group and returns, leading
    // the groups itself when no write is under way. False, taking nothing, when the changes waiting
    // without a thread already hold `kOctetsEnAttenteSansFil`: the caller then waits with
    // `appliquerPuisEcrire`.
    bool appliquerPuisRappeler(ChangementConsigne& changement);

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
    // Under the lock: leads the groups while changes or a write wait and nobody else leads them, so
    // that a change waiting without a thread is never left behind.
    void menerTantQuIlReste(std::unique_lock<std::mutex>& verrou);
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
    std::size_t octetsSansFil_ = 0;
};

}  // namespace korvel
