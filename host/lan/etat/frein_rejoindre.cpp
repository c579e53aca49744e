#include "lan/etat/frein_rejoindre.hpp"

#include <algorithm>

namespace korvel {

std::uint64_t FreinRejoindre::attenteRestanteMs(const std::string& adresse, std::uint64_t maintenantMs) {
    std::uint64_t attente = total_.attenteMs(maintenantMs);
    if (const auto seau = parAdresse_.find(adresse); seau != parAdresse_.end())
        attente = std::max(attente, seau->second.attenteMs(maintenantMs));
    return attente;
}

void FreinRejoindre::noterEchec(const std::string& adresse, std::uint64_t maintenantMs) {
    // Full buckets are forgotten, so the table holds only the addresses that failed within the last
    // minute, and the whole server's bucket bounds how many those can be.
    std::erase_if(parAdresse_, [&](auto& entree) { return entree.second.plein(maintenantMs); });
    total_.prendre(maintenantMs);
    parAdresse_.try_emplace(adresse, kEssaisRejoindreParAdresse, kRemplissageRejoindreMs, maintenantMs)
        .first->second.prendre(maintenantMs);
}

std::string messageBlocageRejoindre(std::uint64_t attenteMs) {
    const std::uint64_t secondes = (attenteMs + 999) / 1000;
    return "Trop de codes d'invitation essayés depuis cet appareil ou ce réseau. Réessayez dans " +
           std::to_string(secondes) + (secondes > 1 ? " secondes." : " seconde.");
}

}  // namespace korvel
