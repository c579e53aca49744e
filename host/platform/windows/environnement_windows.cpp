#include <windows.h>
// windows.h first: the shell's headers use its types.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/windows/utf16.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

// getenv would give the ANSI code page's bytes; the wide environment is the real one.
std::optional<std::string> lireEnvironnementProcessus(const char* nom) {
    const std::wstring nomLarge = enUtf16(nom);
    std::wstring valeur(MAX_PATH, L'\0');
    for (;;) {
        const DWORD taille =
            ::GetEnvironmentVariableW(nomLarge.c_str(), valeur.data(), static_cast<DWORD>(valeur.size()));
        if (taille == 0) return std::nullopt;  // unset, or set to nothing
        if (taille < valeur.size()) {
            valeur.resize(taille);
            return depuisUtf16(valeur);
        }
        valeur.resize(taille);  // the size asked for, terminator included
    }
}

// The Documents folder the user sees in Explorer, wherever it was moved or synchronised to.
std::optional<std::filesystem::path> dossierDocumentsSysteme() {
    PWSTR chemin = nullptr;
    const HRESULT resultat = ::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &chemin);
    std::optional<std::filesystem::path> dossier;
    if (SUCCEEDED(resultat) && chemin && *chemin) dossier = std::filesystem::path(chemin);
    ::CoTaskMemFree(chemin);
    return dossier;
}

// GetTempPathW follows TMP, TEMP and the user's profile as every Windows program does.
std::filesystem::path dossierTemporaire(const LectureEnvironnement&) {
    wchar_t chemin[MAX_PATH + 1];
    const DWORD taille = ::GetTempPathW(MAX_PATH + 1, chemin);
    if (taille == 0 || taille > MAX_PATH) return std::filesystem::path(L"C:\\Windows\\Temp");
    return std::filesystem::path(std::wstring_view(chemin, taille));
}

}  // namespace korvel
