/*
 * Loads the WebView2 loader from a given folder, resolves two of its exports and asks one of them
 * which runtime is installed. Each failure leaves the same way: one alert with a text built here
 * for the user, then a refusal carrying the technical reason. On success the caller gets the
 * environment-creating function and the version text together.
 */
#include "runtime_webview2.hpp"

#include "com_webview2.hpp"
#include "commun/erreur_systeme.hpp"
#include "identite/identite.hpp"
#include "utf16.hpp"

namespace korvel {

std::string texteRuntimeAbsent() {
    return std::string(identite::kNomProduit) +
           " a besoin du composant Microsoft Edge WebView2 Runtime pour afficher sa fenêtre, et il est introuvable "
           "sur cet ordinateur.\n\nInstallez-le depuis " +
           kAdresseRuntimeWebView2 + " (programme d'installation « Evergreen »), puis relancez " +
           std::string(identite::kNomProduit) + ".";
}

std::string texteChargeurAbsent() {
    return "Un fichier du programme manque (WebView2Loader.dll) : réinstallez " + std::string(identite::kNomProduit) +
           ". Vos données sont conservées.";
}

Resultat<ChargeurWebView2> preparerWebView2(const std::filesystem::path& dossier, const AfficherAlerte& alerter) {
    const std::string titre(identite::kNomProduit);
    const std::wstring chemin = (dossier / kNomChargeurWebView2).wstring();
    // Only the program's own folder: a loader found on the search path could be anyone's.
    HMODULE module = LoadLibraryExW(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        // The error is read before the alert, because showing a dialog makes system calls that can
        // replace the thread's last error.
        const ErreurSysteme erreur = derniereErreurWindows("LoadLibraryExW");
        alerter(titre, texteChargeurAbsent());
        return refuser(avecTexteSysteme("chargeur WebView2 introuvable à côté du programme :", erreur.texte()));
    }
    // The module stays loaded for the life of the process: the environment keeps using it.
    ChargeurWebView2 chargeur;
    chargeur.creerEnvironnement = reinterpret_cast<CreerEnvironnementWebView2>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateCoreWebView2EnvironmentWithOptions")));
    const auto version = reinterpret_cast<VersionRuntimeWebView2>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetAvailableCoreWebView2BrowserVersionString")));
    // Both exports are required: the version function is used just below, the other is handed to
    // the caller.
    if (!chargeur.creerEnvironnement || !version) {
        alerter(titre, texteChargeurAbsent());
        return refuser("chargeur WebView2 incomplet (fonctions absentes)");
    }
    // A null folder asks about the installed runtime rather than one shipped in a fixed folder.
    LPWSTR texteVersion = nullptr;
    const HRESULT statut = version(nullptr, &texteVersion);
    chargeur.versionRuntime = depuisUtf16(texteCom(texteVersion));
    // The loader answers success with no version when no runtime is installed.
    if (FAILED(statut) || chargeur.versionRuntime.empty()) {
        alerter(titre, texteRuntimeAbsent());
        return refuser("Microsoft Edge WebView2 Runtime introuvable");
    }
    return chargeur;
}

std::filesystem::path dossierProgramme() {
    std::wstring chemin(MAX_PATH, L'\0');
    for (;;) {
        const DWORD taille = GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
        // A path that does not fit returns the buffer's full size, so only a smaller result is
        // complete. The buffer grows from 260 to 520, then 1040 characters, until it is.
        if (taille < chemin.size()) {
            chemin.resize(taille);
            break;
        }
        chemin.resize(chemin.size() * 2);
    }
    return std::filesystem::path(chemin).parent_path();
}

}  // namespace korvel
