#pragma once
// The HTTPS transfers of the update commands, through libcurl on Linux and WinHTTP on Windows
// (host/platform/<os>/transfert_https_*.cpp): no command-line program and no shell. Only https is
// spoken, redirects included, so a redirect can never downgrade the channel.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "identite/identite.hpp"

namespace korvel {

inline constexpr std::string_view kAgentUtilisateur = "KORVEL-App/2.1";
inline constexpr std::chrono::milliseconds kLimiteManifeste{12'000};
inline constexpr std::chrono::milliseconds kLimiteTelechargement{180'000};
// Far beyond any real chain of redirects, short of a loop.
inline constexpr long kMaxRedirections = 10;

// Where the update transfers go and how long they may take. The program uses the defaults; tests
// point the maker's host at a local server with its own certificate and shorter limits.
struct ReseauMaj {
    // The maker's site host without "www.".
    std::string hoteSite = std::string(identite::kHoteSiteEditeur);
    // A file of trusted certificates; empty: the system's store.
    std::string autoriteCertification{};
    // "host:port:other-host:other-port" entries that send a connection elsewhere, names unchanged.
    std::vector<std::string> relaisConnexion{};
    std::chrono::milliseconds limiteManifeste = kLimiteManifeste;
    std::chrono::milliseconds limiteTelechargement = kLimiteTelechargement;
};

struct DemandeTransfert {
    std::string url{};
    std::chrono::milliseconds limite{0};
    std::vector<std::string> entetes{};
    // An HTTP error status ends the transfer as a failure instead of delivering the page.
    bool echecSurErreurHttp = false;
    // Receives the body piece by piece; false stops the transfer as a failure.
    std::function<bool(std::string_view morceau)> recevoir = [](std::string_view) { return true; };
    // Asked about once a second and at every piece; true stops the transfer as a failure.
    std::function<bool()> abandonner = [] { return false; };
    // Bytes received and expected (0 when the server did not say).
    std::function<void(std::uint64_t recu, std::uint64_t total)> progression = [](std::uint64_t, std::uint64_t) {};
};

struct ReponseTransfert {
    // False when the transfer could not even be set up.
    bool demarre = true;
    // The last response's status, 0 when there was none.
    long status = 0;
    // Empty for a completed exchange, otherwise the system library's reason.
    std::string erreur{};
};

ReponseTransfert transfererHttps(const ReseauMaj& reseau, const DemandeTransfert& demande);

}  // namespace korvel
