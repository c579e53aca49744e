/*
 * Builds the argument vectors that open a target or start an installer, and lets a link reach the
 * launcher only after the prefix test.
 */
#include "fichiers/ouverture_externe.hpp"

#include "commun/erreur_systeme.hpp"
#include "identite/identite.hpp"

namespace korvel {

std::string prefixeSiteEditeur() {
    // The final slash closes the host name, so a longer host that merely begins with the same text
    // does not match.
    return "https://www." + std::string(identite::kHoteSiteEditeur) + "/";
}

bool lienExterneAutorise(std::string_view url) {
    return url.starts_with(kPrefixeWhatsApp) || url.starts_with(prefixeSiteEditeur());
}

std::vector<std::string> commandeOuverture(std::string_view cible) {
    return {std::string(kProgrammeOuverture), std::string(cible)};
}

std::vector<std::string> commandeLancementInstalleur(std::string_view chemin) {
#ifdef _WIN32
    return {std::string(chemin)};
#else
    return commandeOuverture(chemin);
#endif
}

Resultat<std::monostate> ouvrirUrlExterne(std::string_view url, const LanceurProcessus& lanceur) {
    if (!lienExterneAutorise(url)) return refuser(std::string(kMessageLienRefuse));
    // Only a failure to launch is reported; what the opened program does later is not.
    if (const auto erreur = lanceur(commandeOuverture(url)))
        return refuser(avecTexteSysteme(kMessageOuvertureImpossible, erreur.texte()));
    return std::monostate{};
}

}  // namespace korvel
