#pragma once
// The user's folders as the program uses them, mapped onto Linux conventions. The environment is
// read through a function so that tests can supply their own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace korvel {

using LectureEnvironnement = std::function<std::optional<std::string>(const char* nom)>;

// Reads the process environment; an empty value counts as unset.
std::optional<std::string> lireEnvironnementProcessus(const char* nom);

// USERPROFILE if set, else HOME.
std::optional<std::filesystem::path> dossierUtilisateur(const LectureEnvironnement& env = lireEnvironnementProcessus);

// LOCALAPPDATA if set, else XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> dossierDonneesLocales(
    const LectureEnvironnement& env = lireEnvironnementProcessus);

// TMPDIR if set, else /tmp.
std::filesystem::path dossierTemporaire(const LectureEnvironnement& env = lireEnvironnementProcessus);

}  // namespace korvel
