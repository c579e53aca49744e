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
};

// Reads into the buffer; answers the number of bytes read, 0 at the end of the stream and a
// negative number on error or time-out.
using LectureFlux = std::function<long(std::span<char> tampon)>;

// Nothing when the connection must be closed without an answer: header block too large or
// unfinished, or a request line with fewer than two words.
std::optional<RequeteHttp> lireRequeteHttp(const LectureFlux& lire);

// The header block (request line and headers, up to and including the blank line) and whatever
// body bytes are already known; the length asked for by the headers is returned separately.
struct EnteteAnalysee {
    RequeteHttp requete;
    std::optional<std::uint64_t> longueurCorps;
};
std::optional<EnteteAnalysee> analyserBlocEntetes(std::string_view bloc);

// "%XX" becomes that byte (an invalid pair keeps the "%"), "+" a space, then invalid UTF-8 is
// replaced.
std::string decoderUrl(std::string_view texte);

// The token of an "Authorization" value ("Bearer"/"bearer" then a space), else empty.
std::string jetonBearer(std::string_view valeur);

// An optional "+" then decimal digits; anything else counts as 0, and the value is capped at the
// body bound.
std::uint64_t longueurContenu(std::string_view valeur);

}  // namespace korvel
