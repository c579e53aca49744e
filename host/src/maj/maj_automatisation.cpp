/*
 * Overrides the update services from environment variables, each on its own: a variable that is
 * not set leaves its default in place.
 */
#include "maj/maj_automatisation.hpp"

#include <cerrno>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace korvel {

namespace {

std::vector<std::string> entreesSeparees(const std::string& texte) {
    std::vector<std::string> entrees;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        // `min` turns "not found" into the end of the text, so the last entry needs no separator.
        // Empty entries are skipped: `a;;b;` gives `a` and `b`.
        const auto fin = std::min(texte.find(';', debut), texte.size());
        if (fin > debut) entrees.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return entrees;
}

}  // namespace

void reglerMajPourAutomatisation(ServicesMaj& services, const LectureEnvironnement& env) {
    if (auto autorite = env(kVariableEssaiAutorite)) services.reseau.autoriteCertification = *autorite;
    if (auto relais = env(kVariableEssaiRelais)) services.reseau.relaisConnexion = entreesSeparees(*relais);
    if (auto fichier = env(kVariableEssaiLancements)) {
        // Shared, because a `std::function` must be copyable and a mutex is not; copies of the
        // launcher then use the same lock and their lines don't mix.
        auto verrou = std::make_shared<std::mutex>();
        services.lanceur = [fichier = cheminUtf8(*fichier), verrou](const std::vector<std::string>& arguments) {
            std::lock_guard garde(*verrou);
            std::ofstream flux(fichier, std::ios::app | std::ios::binary);
            flux << nlohmann::json(arguments).dump() << '\n' << std::flush;
            // The flush comes before this test so that a failed write shows in the stream's state.
            return flux ? ErreurSysteme{} : erreurPosix("ofstream", EIO);
        };
    }
}

}  // namespace korvel
