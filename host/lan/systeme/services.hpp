#pragma once
// What the server asks of the operating system besides its sockets: the clock, the random source,
// the environment, the address probe and the interface files. Tests replace any of them; the
// program uses the defaults.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "actifs/service_actifs.hpp"
#include "commun/erreur_systeme.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

using Horloge = std::function<std::uint64_t()>;
// Fills the buffer with cryptographically strong bytes; false when the source fails.
using SourceAleatoire = std::function<bool(std::span<std::uint8_t>)>;
using AdresseIpv4 = std::array<std::uint8_t, 4>;
// The local address the system would use to reach `cible` ("a.b.c.d", port), without sending.
using SondeAdresseLocale = std::function<std::optional<AdresseIpv4>(std::string_view cible, std::uint16_t port)>;
// The machine's own host name, read at each request (it may change while the server runs).
using NomMachine = std::function<std::string()>;
// Replaces the file whole with these bytes (its folders made first); the failed call, or success.
using RemplacementFichier = std::function<ErreurSysteme(const std::filesystem::path&, std::string_view)>;

// The state file's replacement: a temporary file renamed over the old one.
ErreurSysteme remplacerFichierEtat(const std::filesystem::path& chemin, std::string_view octets);

// A kept-alive connection waits this long for its next request's first byte: long enough for a
// phone's next refresh to reuse it, short enough that idle connections do not pile up.
inline constexpr std::chrono::milliseconds kDelaiInactivite{5'000};

// Each whole request must arrive within `requete`, counted from its first byte (from the accept
// for a connection's first request): a client sending one byte at a time cannot hold a place for
// longer; the whole answer must be taken within `reponse` (20 s carry a 4 MB snapshot to a phone on
// a weak link); between two requests a kept-alive connection waits `inactivite`. Tests change them.
struct DelaisConnexion {
    std::chrono::milliseconds requete{10'000};
    std::chrono::milliseconds reponse{20'000};
    std::chrono::milliseconds inactivite{kDelaiInactivite};
};

struct ServicesSysteme {
    Horloge horloge;
    SourceAleatoire aleatoire;
    SondeAdresseLocale sonde;
    LectureEnvironnement environnement;
    RechercheActif chercherActif;
    NomMachine nomMachine = [] { return std::string(); };
    RemplacementFichier remplacerFichier = &remplacerFichierEtat;
    DelaisConnexion delais{};
};

ServicesSysteme servicesSystemeReels();

}  // namespace korvel
