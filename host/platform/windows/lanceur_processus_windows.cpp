#include <windows.h>
// windows.h first: the shell's headers use its types.
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

#include "commun/erreur_systeme.hpp"
#include "fichiers/ouverture_externe.hpp"
#include "platform/windows/ligne_commande.hpp"
#include "platform/windows/utf16.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {

namespace {

// Types the shell runs as programs rather than showing them. A saved file is opened to be read;
// one of these names would run whatever the page wrote into it.
constexpr std::array<std::wstring_view, 22> kExtensionsExecutees = {
    L".exe", L".com", L".bat", L".cmd", L".ps1", L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh",
    L".msi", L".msc", L".scr", L".pif", L".lnk", L".url", L".hta", L".cpl", L".reg", L".jar", L".appref-ms"};

bool estLien(std::wstring_view cible) {
    return cible.starts_with(L"https://");
}

wchar_t enMinuscule(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool seraitExecute(std::wstring_view cible) {
    const auto point = cible.find_last_of(L".\\/");
    if (point == std::wstring_view::npos || cible[point] != L'.') return false;
    const std::wstring_view extension = cible.substr(point);
    return std::any_of(kExtensionsExecutees.begin(), kExtensionsExecutees.end(), [&](std::wstring_view connue) {
        return std::equal(extension.begin(), extension.end(), connue.begin(), connue.end(),
                          [](wchar_t a, wchar_t b) { return enMinuscule(a) == b; });
    });
}

// The shell may use COM for the file's handler; this thread is a bridge worker, not the window's.
class ApartementCom {
public:
    ApartementCom()
        : initialise_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ApartementCom() {
        if (initialise_) ::CoUninitialize();
    }
    ApartementCom(const ApartementCom&) = delete;
    ApartementCom& operator=(const ApartementCom&) = delete;

private:
    bool initialise_;
};

// The file or link alone, with no parameters: nothing in it is ever read as a command.
ErreurSysteme ouvrirAvecProgrammeParDefaut(const std::string& cible) {
    const std::wstring large = enUtf16(cible);
    if (!estLien(large) && seraitExecute(large))
        return {"ShellExecuteExW", std::make_error_code(std::errc::permission_denied)};
    ApartementCom com;
    SHELLEXECUTEINFOW demande{};
    demande.cbSize = sizeof demande;
    // No dialog of the shell's own: a failure comes back to the page as a message.
    demande.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    demande.lpFile = large.c_str();
    demande.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&demande)) return derniereErreurWindows("ShellExecuteExW");
    return {};
}

// The program named by its full path (never searched for), its arguments each given back whole.
ErreurSysteme demarrerProgramme(const std::vector<std::string>& arguments) {
    std::vector<std::wstring> larges;
    for (const auto& argument : arguments) larges.push_back(enUtf16(argument));
    std::wstring ligne = ligneCommandeWindows(larges);
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    if (!::CreateProcessW(larges[0].c_str(), ligne.data(), nullptr, nullptr, FALSE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &demarrage,
                          &processus))
        return derniereErreurWindows("CreateProcessW");
    // Nothing to reap on Windows: closing the handles lets the process run on by itself.
    ::CloseHandle(processus.hThread);
    ::CloseHandle(processus.hProcess);
    return {};
}

}  // namespace

ErreurSysteme lancerSansAttendre(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {"CreateProcessW", std::make_error_code(std::errc::invalid_argument)};
    if (arguments[0] == kProgrammeOuverture) {
        if (arguments.size() != 2) return {"ShellExecuteExW", std::make_error_code(std::errc::invalid_argument)};
        return ouvrirAvecProgrammeParDefaut(arguments[1]);
    }
    return demarrerProgramme(arguments);
}

}  // namespace korvel
