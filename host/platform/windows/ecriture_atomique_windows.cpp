#include <windows.h>

#include <chrono>
#include <optional>
#include <thread>

#include "fichiers/ecriture_atomique.hpp"
#include "fichiers/temporaire_voisin.hpp"

namespace korvel {

namespace {

// An antivirus or an indexer opens a newly written file for a moment; the rename over the final
// name is refused while it holds it. A few quick retries ride that out; a file a program keeps
// open (a spreadsheet showing it) still fails, after at most half a second.
constexpr int kTentativesRemplacement = 10;
constexpr auto kPauseEntreTentatives = std::chrono::milliseconds(50);
// WriteFile takes a DWORD length.
constexpr std::size_t kMorceauEcriture = 1u << 30;

bool refusPassager(DWORD erreur) {
    return erreur == ERROR_ACCESS_DENIED || erreur == ERROR_SHARING_VIOLATION || erreur == ERROR_LOCK_VIOLATION;
}

struct FichierTemporaire {
    std::filesystem::path chemin;
    HANDLE poignee = INVALID_HANDLE_VALUE;
};

std::optional<FichierTemporaire> creerTemporaire(const std::filesystem::path& dossier, ErreurSysteme& erreur) {
    for (int tentative = 0; tentative < kTentativesNomTemporaire; ++tentative) {
        FichierTemporaire temporaire{cheminTemporaireVoisin(dossier)};
        temporaire.poignee = ::CreateFileW(temporaire.chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (temporaire.poignee != INVALID_HANDLE_VALUE) return temporaire;
        const DWORD code = ::GetLastError();
        erreur = erreurWindows("CreateFileW", code);
        if (code != ERROR_FILE_EXISTS) return std::nullopt;
    }
    return std::nullopt;
}

ErreurSysteme ecrireTout(HANDLE poignee, std::string_view octets) {
    while (!octets.empty()) {
        const auto morceau = static_cast<DWORD>(std::min(octets.size(), kMorceauEcriture));
        DWORD ecrits = 0;
        if (!::WriteFile(poignee, octets.data(), morceau, &ecrits, nullptr)) return derniereErreurWindows("WriteFile");
        octets.remove_prefix(ecrits);
    }
    return {};
}

// Writes, flushes to the disk when asked and closes; the handle is closed whatever happens.
ErreurSysteme remplirEtFermer(HANDLE poignee, std::string_view octets, Durabilite durabilite) {
    ErreurSysteme erreur = ecrireTout(poignee, octets);
    if (!erreur && durabilite == Durabilite::Disque && !::FlushFileBuffers(poignee))
        erreur = derniereErreurWindows("FlushFileBuffers");
    if (!::CloseHandle(poignee) && !erreur) erreur = derniereErreurWindows("CloseHandle");
    return erreur;
}

ErreurSysteme remplacer(const std::filesystem::path& temporaire, const std::filesystem::path& chemin) {
    for (int tentative = 1;; ++tentative) {
        // Write-through: the rename reaches the disk before the call returns, as the folder's
        // flush does on Linux.
        if (::MoveFileExW(temporaire.c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        const DWORD code = ::GetLastError();
        if (tentative == kTentativesRemplacement || !refusPassager(code)) return erreurWindows("MoveFileExW", code);
        std::this_thread::sleep_for(kPauseEntreTentatives);
    }
}

}  // namespace

ErreurSysteme remplacerFichier(const std::filesystem::path& chemin, std::string_view octets, Durabilite durabilite) {
    // Windows answers "access denied" for a folder under the name; the cause is worth its own message.
    std::error_code ignore;
    if (std::filesystem::is_directory(chemin, ignore))
        return {"MoveFileExW", std::make_error_code(std::errc::is_a_directory)};

    ErreurSysteme erreur;
    const auto temporaire = creerTemporaire(dossierDe(chemin), erreur);
    if (!temporaire) return erreur;

    erreur = remplirEtFermer(temporaire->poignee, octets, durabilite);
    if (!erreur) erreur = remplacer(temporaire->chemin, chemin);
    if (erreur) ::DeleteFileW(temporaire->chemin.c_str());
    return erreur;
}

}  // namespace korvel
