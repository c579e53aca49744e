#pragma once
// Handing a saved file or an allowed link to the user's default program. Only two link prefixes
// may leave the application: WhatsApp's click-to-chat address and the maker's web site.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/resultat.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {

#ifdef _WIN32
// Windows picks the default program itself (ShellExecuteExW): the system's launcher reads this
// first element as "open the next one with its default program". No program can bear this name.
inline constexpr std::string_view kProgrammeOuverture = "<programme par défaut>";
#else
// The desktop's opener picks the default program for a file or a link.
inline constexpr std::string_view kProgrammeOuverture = "xdg-open";
#endif
inline constexpr std::string_view kPrefixeWhatsApp = "https://wa.me/";
inline constexpr std::string_view kMessageLienRefuse =
    "Seule l'ouverture volontaire de WhatsApp ou des Pass officiels KORVEL est autorisée.";
inline constexpr std::string_view kMessageOuvertureImpossible = "Ouverture externe impossible :";

// "https://www." + the maker's site host + "/".
std::string prefixeSiteEditeur();

// Byte-for-byte, case-sensitive prefix test against the two allowed prefixes.
bool lienExterneAutorise(std::string_view url);

// The argument vector that opens `cible` (a path or a link) with its default program.
std::vector<std::string> commandeOuverture(std::string_view cible);

// The argument vector that starts a downloaded installer: Windows runs the program itself; Linux
// hands it to the desktop's opener, which finds whatever runs Windows programs there.
std::vector<std::string> commandeLancementInstalleur(std::string_view chemin);

// Opens an allowed link without waiting for the program.
Resultat<std::monostate> ouvrirUrlExterne(std::string_view url, const LanceurProcessus& lanceur);

}  // namespace korvel
