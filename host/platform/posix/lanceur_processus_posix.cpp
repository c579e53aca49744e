#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "systeme/lanceur_processus.hpp"

extern char** environ;

namespace korvel {

namespace {

constexpr const char* kEntreeVide = "/dev/null";

// Owns the spawn attributes and file actions for the span of one call.
class PreparationLancement {
public:
    PreparationLancement() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributs_);
    }
    ~PreparationLancement() {
        posix_spawnattr_destroy(&attributs_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    PreparationLancement(const PreparationLancement&) = delete;
    PreparationLancement& operator=(const PreparationLancement&) = delete;

    int preparer() {
        if (int erreur = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, kEntreeVide, O_RDONLY, 0))
            return erreur;
        // GTK's threads may block signals and the host ignores SIGPIPE; the child starts clean.
        sigset_t aucun;
        sigemptyset(&aucun);
        sigset_t parDefaut;
        sigemptyset(&parDefaut);
        sigaddset(&parDefaut, SIGPIPE);
        if (int erreur = posix_spawnattr_setsigmask(&attributs_, &aucun)) return erreur;
        if (int erreur = posix_spawnattr_setsigdefault(&attributs_, &parDefaut)) return erreur;
        return posix_spawnattr_setflags(&attributs_,
                                        POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributs() const { return &attributs_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributs_;
};

void recolterEnArrierePlan(pid_t enfant) {
    try {
        std::thread([enfant] {
            int statut = 0;
            while (::waitpid(enfant, &statut, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child stays a zombie until the host ends; the program it opened
        // is not affected, so the launch still counts as done.
    }
}

}  // namespace

ErreurSysteme lancerSansAttendre(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return erreurPosix("posix_spawnp", EINVAL);
    std::vector<char*> vecteur;
    vecteur.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) vecteur.push_back(const_cast<char*>(argument.c_str()));
    vecteur.push_back(nullptr);

    PreparationLancement preparation;
    if (int erreur = preparation.preparer()) return erreurPosix("posix_spawn_file_actions", erreur);
    pid_t enfant = 0;
    if (int erreur = ::posix_spawnp(&enfant, vecteur[0], preparation.actions(), preparation.attributs(), vecteur.data(),
                                    environ))
        return erreurPosix("posix_spawnp", erreur);
    recolterEnArrierePlan(enfant);
    return {};
}

}  // namespace korvel
