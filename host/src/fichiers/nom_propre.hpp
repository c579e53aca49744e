#pragma once
// File and folder names that come from the page are reduced to a small, portable alphabet before
// they touch the disk, so that no name can climb out of the application's folder or need quoting.
#include <string>
#include <string_view>

namespace korvel {

inline constexpr std::string_view kDossierAppParDefaut = "KORVEL";
inline constexpr std::string_view kNomFichierParDefaut = "document-korvel.pdf";

// Every character outside A–Z a–z 0–9 space "_" "-" "." becomes "_" (a multi-byte UTF-8 character
// counts once); spaces, then leading and trailing dots, are trimmed. An empty result, or one that
// still contains "..", gives `defaut`.
std::string nettoyerNom(std::string_view brut, std::string_view defaut);

}  // namespace korvel
