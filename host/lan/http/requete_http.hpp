#pragma once
// Reading one HTTP/1.1 request from a connection, with the bounds that keep a peer from making the
// server hold unbounded memory. The reader takes a read function so that tests and the fuzzer can
// feed it bytes without a socket.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contrats/contrats.hpp"
namespace korvel {

inline constexpr std::size_t kMaxBlocEntetes = 65535;
inline constexpr std::uint64_t kMaxCorps = contrats::kMaxCorpsOctets;
inline constexpr std::size_t kTailleLecture = 4096;

struct RequeteHttp {
    std::string methode;  // upper case
    std::string chemin;   // decoded
    std::string requete;  // raw query, after the first "?"
    std::string jeton;    // bearer token, possibly empty
    std::string corps;
    // Read only to refuse requests that a page of another site could send through a browser.
    std::string hote;           // "Host", empty when absent
    std::string origine;        // "Origin", empty when absent
    std::string typeContenu;    // "Content-Type", empty when absent
    std::string adresseClient;  // the peer's IPv4 address, set by the connection
};

// Reads into the buffer; answers the number of bytes read, 0 at the end of the stream and a
// negative number on error or time-out.
using LectureFlux = std::function<long(std::span<char> tampon)>;

// The header block (request line and headers, up to and including the blank line) and whatever
// body bytes are already known; the length asked for by the headers is returned separately.
struct EnteteAnalysee {
    RequeteHttp requete;
    std::optional<std::uint64_t> longueurCorps;
    // The client asks to send another request on the same connection: HTTP/1.1 unless
    // "Connection: close", HTTP/1.0 only with "Connection: keep-alive". Never with a
    // "Transfer-Encoding" body, which is not read: its bytes must not be taken for a request.
    bool persistante = false;
};
std::optional<EnteteAnalysee> analyserBlocEntetes(std::string_view bloc);

// The size of the header block (up to and including its blank line) once `recu` holds it whole;
// the first `dejaCherche` bytes were looked at before, as they arrived.
std::optional<std::size_t> finBlocEntetes(std::string_view recu, std::size_t dejaCherche);

// Nothing when the connection must be closed without an answer: header block too large or
// unfinished, or a request line with fewer than two words. The body bytes that came with the
// headers are in `requete.corps`; the rest is read by `lireCorpsHttp`, so that a request can be
// refused on its headers before its body takes any memory.
std::optional<EnteteAnalysee> lireEnteteHttp(const LectureFlux& lire);
void lireCorpsHttp(EnteteAnalysee& entete, const LectureFlux& lire);

// Both, for readers that need no decision in between (tests, fuzzing).
std::optional<RequeteHttp> lireRequeteHttp(const LectureFlux& lire);

// "%XX" becomes that byte (an invalid pair keeps the "%"), "+" a space, then invalid UTF-8 is
// replaced.
std::string decoderUrl(std::string_view texte);

// The token of an "Authorization" value ("Bearer"/"bearer" then a space), else empty.
std::string jetonBearer(std::string_view valeur);

// An optional "+" then decimal digits; anything else counts as 0, and the value is capped at the
// body bound.
std::uint64_t longueurContenu(std::string_view valeur);

}  // namespace korvel
