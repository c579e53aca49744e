#pragma once
// Text helpers for what arrives from the network: bytes that may not be UTF-8, login names typed
// with spaces and capitals, labels cut to a number of characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// Every invalid UTF-8 sequence becomes U+FFFD (one per maximal invalid subpart).
std::string remplacerUtf8Invalide(std::string_view octets);

// ASCII white space removed at both ends.
std::string_view rognerEspaces(std::string_view texte);

// Lower case for ASCII and the Latin letters French names use (Latin-1 and Latin Extended-A);
// other characters are kept. Expects valid UTF-8.
std::string enMinuscules(std::string_view texte);

// The first `maximum` characters (code points) of a valid UTF-8 text.
std::string premiersCaracteres(std::string_view texte, std::size_t maximum);

}  // namespace korvel
