/*
 * Picks the user's folders by asking the given reader for variables in a fixed order. The first
 * one set wins, and nothing here checks that the folder exists or creates it.
 */
#include "systeme/dossiers.hpp"

namespace korvel {

std::optional<std::filesystem::path> dossierUtilisateur(const LectureEnvironnement& env) {
    if (auto profil = env("USERPROFILE")) return cheminUtf8(*profil);
    if (auto home = env("HOME")) return cheminUtf8(*home);
    return std::nullopt;
}

std::optional<std::filesystem::path> dossierDonneesLocales(const LectureEnvironnement& env) {
    if (auto local = env("LOCALAPPDATA")) return cheminUtf8(*local);
    if (auto xdg = env("XDG_DATA_HOME")) return cheminUtf8(*xdg);
    if (auto home = env("HOME")) return cheminUtf8(*home) / ".local" / "share";
    return std::nullopt;
}

}  // namespace korvel
