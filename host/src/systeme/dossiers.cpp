/*
 * Picks folders from environment variables, taking the first one that the reader function reports,
 * and returning a fixed fallback or nothing when none is set. No path is created or checked for
 * existence.
 */
#include "systeme/dossiers.hpp"

#include <cstdlib>

namespace korvel {

std::optional<std::string> lireEnvironnementProcessus(const char* nom) {
    const char* valeur = std::getenv(nom);
    // Treating empty as unset lets callers move on: with LOCALAPPDATA="" the next choice is
    // XDG_DATA_HOME.
    if (!valeur || !*valeur) return std::nullopt;
    return std::string(valeur);
}

std::optional<std::filesystem::path> dossierUtilisateur(const LectureEnvironnement& env) {
    if (auto profil = env("USERPROFILE")) return std::filesystem::path(*profil);
    if (auto home = env("HOME")) return std::filesystem::path(*home);
    return std::nullopt;
}

std::optional<std::filesystem::path> dossierDonneesLocales(const LectureEnvironnement& env) {
    if (auto local = env("LOCALAPPDATA")) return std::filesystem::path(*local);
    if (auto xdg = env("XDG_DATA_HOME")) return std::filesystem::path(*xdg);
    // Only HOME needs the suffix: /home/x gives /home/x/.local/share.
    if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

std::filesystem::path dossierTemporaire(const LectureEnvironnement& env) {
    if (auto tmp = env("TMPDIR")) return std::filesystem::path(*tmp);
    return "/tmp";
}

}  // namespace korvel
