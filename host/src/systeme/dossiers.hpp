#pragma once
// The user's folders as the program uses them: Windows' own, mapped onto Linux conventions there.
// The environment is read through a function so that tests can supply their own; its values and
// the paths made from them are UTF-8 on every system (systeme/texte_systeme.hpp).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "systeme/texte_systeme.hpp"

namespace korvel {

using LectureEnvironnement = std::function<std::optional<std::string>(const char* nom)>;
// A folder the system registers for the user (Documents), or none.
using DossierConnu = std::function<std::optional<std::filesystem::path>()>;

// Reads the process environment (the wide one on Windows) as UTF-8; an empty value counts as unset.
std::optional<std::string> lireEnvironnementProcessus(const char* nom);

// USERPROFILE if set, else HOME.
std::optional<std::filesystem::path> dossierUtilisateur(const LectureEnvironnement& env = lireEnvironnementProcessus);

// LOCALAPPDATA if set, else XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> dossierDonneesLocales(
    const LectureEnvironnement& env = lireEnvironnementProcessus);

// Linux: TMPDIR if set, else /tmp. Windows: GetTempPathW (TMP, TEMP, the user's profile), whatever
// `env` says.
std::filesystem::path dossierTemporaire(const LectureEnvironnement& env = lireEnvironnementProcessus);

// Windows: the user's Documents folder as Explorer shows it (SHGetKnownFolderPath), also when it
// was moved or is synchronised. Linux has no such register: none.
std::optional<std::filesystem::path> dossierDocumentsSysteme();

}  // namespace korvel
