#pragma once
// Stands in for the system's launcher: records every argument vector and answers a chosen error.
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "systeme/lanceur_processus.hpp"

namespace korvel::essai {

inline ErreurSysteme programmeIntrouvable() {
    return erreurPosix("posix_spawnp", ENOENT);
}

struct LanceurFactice {
    std::shared_ptr<std::vector<std::vector<std::string>>> appels =
        std::make_shared<std::vector<std::vector<std::string>>>();
    ErreurSysteme reponse;

    LanceurProcessus lanceur() const {
        return [appels = appels, reponse = reponse](const std::vector<std::string>& arguments) {
            appels->push_back(arguments);
            return reponse;
        };
    }
};

}  // namespace korvel::essai
