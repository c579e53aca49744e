#include "lan/etat/frein_rejoindre.hpp"

#include <algorithm>
#include <cmath>

namespace korvel {

void FreinRejoindre::remplir(Seau& seau, double capacite, std::uint64_t maintenantMs) {
    if (maintenantMs > seau.misAJourMs) {
        const double ecoule = static_cast<double>(maintenantMs - seau.misAJourMs);
        seau.jetons = std::min(capacite, seau.jetons + ecoule * capacite / kRemplissageRejoindreMs);
    }
    seau.misAJourMs = maintenantMs;
}

std::uint64_t FreinRejoindre::attentePourUnJeton(const Seau& seau, double capacite) {
    if (seau.jetons >= 1) return 0;
    return static_cast<std::uint64_t>(std::ceil((1 - seau.jetons) * kRemplissageRejoindreMs / capacite));
}

std::uint64_t FreinRejoindre::attenteRestanteMs(const std::string& adresse, std::uint64_t maintenantMs) {
    remplir(total_, kEssaisRejoindreEnTout, maintenantMs);
    std::uint64_t attente = attentePourUnJeton(total_, kEssaisRejoindreEnTout);
    if (const auto seau = parAdresse_.find(adresse); seau != parAdresse_.end()) {
        remplir(seau->second, kEssaisRejoindreParAdresse, maintenantMs);
        attente = std::max(attente, attentePourUnJeton(seau->second, kEssaisRejoindreParAdresse));
    }
    return attente;
}

void FreinRejoindre::noterEchec(const std::string& adresse, std::uint64_t maintenantMs) {
    // Full buckets are forgotten, so the table holds only the addresses that failed within the last
    // minute, and the whole server's bucket bounds how many those can be.
    for (auto entree = parAdresse_.begin(); entree != parAdresse_.end();) {
        remplir(entree->second, kEssaisRejoindreParAdresse, maintenantMs);
        entree = entree->second.jetons >= kEssaisRejoindreParAdresse ? parAdresse_.erase(entree) : std::next(entree);
    }
    remplir(total_, kEssaisRejoindreEnTout, maintenantMs);
    total_.jetons = std::max(0.0, total_.jetons - 1);
    Seau& seau = parAdresse_.try_emplace(adresse, Seau{kEssaisRejoindreParAdresse, maintenantMs}).first->second;
    seau.jetons = std::max(0.0, seau.jetons - 1);
}

std::string messageBlocageRejoindre(std::uint64_t attenteMs) {
    const std::uint64_t secondes = (attenteMs + 999) / 1000;
    return "Trop de codes d'invitation essayés depuis cet appareil ou ce réseau. Réessayez dans " +
           std::to_string(secondes) + (secondes > 1 ? " secondes." : " seconde.");
}

}  // namespace korvel
