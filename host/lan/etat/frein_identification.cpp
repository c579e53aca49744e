#include "lan/etat/frein_identification.hpp"

namespace korvel {

std::uint64_t FreinIdentification::attenteRestanteMs(const std::string& identifiant, std::uint64_t maintenantMs) const {
    const auto suivi = suivis_.find(identifiant);
    if (suivi == suivis_.end() || suivi->second.bloqueJusquAMs <= maintenantMs) return 0;
    return suivi->second.bloqueJusquAMs - maintenantMs;
}

void FreinIdentification::noterEchec(const std::string& identifiant, std::uint64_t maintenantMs) {
    Suivi& suivi = suivis_[identifiant];
    ++suivi.echecs;
    if (suivi.echecs < kEchecsAvantBlocage) return;
    std::uint64_t blocage = kBlocageInitialMs;
    for (unsigned i = kEchecsAvantBlocage; i < suivi.echecs && blocage < kBlocageMaximalMs; ++i) blocage *= 2;
    suivi.bloqueJusquAMs = maintenantMs + (blocage < kBlocageMaximalMs ? blocage : kBlocageMaximalMs);
}

void FreinIdentification::noterReussite(const std::string& identifiant) {
    suivis_.erase(identifiant);
}

std::string messageBlocage(std::uint64_t attenteMs) {
    const std::uint64_t secondes = (attenteMs + 999) / 1000;
    return "Trop de tentatives de connexion pour cet identifiant. Réessayez dans " + std::to_string(secondes) +
           (secondes > 1 ? " secondes." : " seconde.");
}

}  // namespace korvel
