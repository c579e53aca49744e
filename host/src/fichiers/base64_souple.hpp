#pragma once
// Decoding of the file contents the page sends as standard base64. The reading is lenient the way
// the page's encoders and mail-style line breaks need: white space anywhere is dropped, the first
// "=" ends the data, and a short last group still yields its bytes.
#include <string>
#include <string_view>

#include "commun/resultat.hpp"

namespace korvel {

inline constexpr std::string_view kMessageBase64Invalide = "Caractère base64 invalide";

// The decoded bytes, or a refusal when a character outside A–Z a–z 0–9 "+" "/" comes before the
// first "=".
Resultat<std::string> decoderBase64Souple(std::string_view texte);

}  // namespace korvel
