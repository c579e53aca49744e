#pragma once
// Text helpers for what arrives from outside (the network, file names, other programs' output):
// bytes that may not be UTF-8, names typed with spaces and capitals, labels cut to a number of
// characters, protocol words compared without regard to ASCII case.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// One step of a walk through bytes that may not be UTF-8: either a whole valid sequence, or the
// maximal invalid subpart that Unicode's recommended practice replaces with one U+FFFD.
struct PasUtf8 {
    std::size_t longueur;
    bool valide;
};

// The step that starts at `debut` (< octets.size()); its length is never 0.
PasUtf8 pasUtf8(std::string_view octets, std::size_t debut);

// Every invalid UTF-8 sequence becomes U+FFFD (one per maximal invalid subpart).
std::string remplacerUtf8Invalide(std::string_view octets);

// ASCII white space removed at both ends.
std::string_view rognerEspaces(std::string_view texte);

// Lower case for ASCII and the Latin letters French names use (Latin-1 and Latin Extended-A);
// other characters are kept. Expects valid UTF-8.
std::string enMinuscules(std::string_view texte);

// Only the ASCII letters change case, whatever the locale: header names, methods, file
// extensions, hexadecimal digits.
std::string enMinusculesAscii(std::string_view texte);
std::string enMajusculesAscii(std::string_view texte);

// The first `maximum` characters (code points) of a valid UTF-8 text.
std::string premiersCaracteres(std::string_view texte, std::size_t maximum);

}  // namespace korvel
