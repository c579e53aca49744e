#pragma once
// Finding WebView2 before any window exists: the SDK's loader ships beside the program, the
// runtime is installed on the computer (or not). When either is missing the user is told in a
// dialog of the program's own, and the start is refused.
#include <WebView2.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "commun/resultat.hpp"

namespace korvel {

inline constexpr const wchar_t* kNomChargeurWebView2 = L"WebView2Loader.dll";
// The runtime's own download page; its installer is small and needs no administrator rights.
inline constexpr const char* kAdresseRuntimeWebView2 = "https://developer.microsoft.com/microsoft-edge/webview2/";

using CreerEnvironnementWebView2 =
    HRESULT(STDAPICALLTYPE*)(PCWSTR dossierNavigateur, PCWSTR dossierDonnees, ICoreWebView2EnvironmentOptions* options,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* fin);
using VersionRuntimeWebView2 = HRESULT(STDAPICALLTYPE*)(PCWSTR dossierNavigateur, LPWSTR* version);

struct ChargeurWebView2 {
    CreerEnvironnementWebView2 creerEnvironnement = nullptr;
    std::string versionRuntime;
};

// Shows one message to the user: a system dialog in the program, a recorder in tests.
using AfficherAlerte = std::function<void(const std::string& titre, const std::string& texte)>;

// The dialog of the program when the runtime is missing, and the one when the program's own
// files are damaged (the loader is gone).
std::string texteRuntimeAbsent();
std::string texteChargeurAbsent();

// Loads the SDK's loader from `dossierProgramme` and asks it for the installed runtime. On a
// failure, alerts once and refuses with the reason.
Resultat<ChargeurWebView2> preparerWebView2(const std::filesystem::path& dossierProgramme,
                                            const AfficherAlerte& alerter);

// The folder of the running program.
std::filesystem::path dossierProgramme();

}  // namespace korvel
