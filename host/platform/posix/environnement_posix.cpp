#include <cstdlib>

#include "systeme/dossiers.hpp"

namespace korvel {

// Linux keeps the environment as the bytes it was given, UTF-8 on every current desktop.
std::optional<std::string> lireEnvironnementProcessus(const char* nom) {
    const char* valeur = std::getenv(nom);
    if (!valeur || !*valeur) return std::nullopt;
    return std::string(valeur);
}

std::optional<std::filesystem::path> dossierDocumentsSysteme() {
    return std::nullopt;
}

std::filesystem::path dossierTemporaire(const LectureEnvironnement& env) {
    if (auto tmp = env("TMPDIR")) return cheminUtf8(*tmp);
    return "/tmp";
}

}  // namespace korvel
