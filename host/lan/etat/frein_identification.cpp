/*
 * Meters PIN guesses per identifier with two token buckets, one open to any address and one for
 * addresses that logged in before. prendreEssai records in dernierPris which bucket paid, and
 * noterReussite relies on it to refund the right one.
 */
#include "lan/etat/frein_identification.hpp"

#include <algorithm>

namespace korvel {

// Each bucket is given the time of a full refill, not of one token: 5 × 80,000 = 400,000 ms for
// the account.
FreinIdentification::Suivi::Suivi(std::uint64_t maintenantMs)
    : compte(kEssaisPinCompte, static_cast<std::uint64_t>(kEssaisPinCompte) * kIntervalleEssaiPinCompteMs,
             maintenantMs),
      connus(kEssaisPinAppareilsConnus,
             static_cast<std::uint64_t>(kEssaisPinAppareilsConnus) * kIntervalleEssaiPinAppareilsConnusMs,
             maintenantMs) {}

std::uint64_t FreinIdentification::prendreEssai(const std::string& identifiant, const std::string& adresse,
                                                std::uint64_t maintenantMs) {
    Suivi& suivi = suivis_.try_emplace(identifiant, maintenantMs).first->second;
    const bool connu = std::find(suivi.appareils.begin(), suivi.appareils.end(), adresse) != suivi.appareils.end();
    using Source = Suivi::Source;
    suivi.dernierPris = Source::Aucune;
    if (connu && suivi.connus.attenteMs(maintenantMs) == 0) {
        suivi.connus.prendre(maintenantMs);
        suivi.dernierPris = Source::Connus;
        return 0;
    }
    const std::uint64_t attente = suivi.compte.attenteMs(maintenantMs);
    // A known device waits for whichever bucket refills first: 70 s against 300 s gives 70 s.
    if (attente > 0) return connu ? std::min(attente, suivi.connus.attenteMs(maintenantMs)) : attente;
    suivi.compte.prendre(maintenantMs);
    suivi.dernierPris = Source::Compte;
    return 0;
}

void FreinIdentification::noterReussite(const std::string& identifiant, const std::string& adresse) {
    const auto trouve = suivis_.find(identifiant);
    if (trouve == suivis_.end()) return;
    Suivi& suivi = trouve->second;
    if (suivi.dernierPris == Suivi::Source::Compte) suivi.compte.rendre();
    if (suivi.dernierPris == Suivi::Source::Connus) suivi.connus.rendre();
    // A second call cannot refund the same token twice.
    suivi.dernierPris = Suivi::Source::Aucune;
    // Removed before being put in front, so an address is listed once and the least recent drops
    // out.
    std::erase(suivi.appareils, adresse);
    suivi.appareils.push_front(adresse);
    if (suivi.appareils.size() > kAppareilsConnusParCompte) suivi.appareils.pop_back();
}

std::string messageBlocage(std::uint64_t attenteMs) {
    // Rounded up, so the wait announced is never too short: 1,001 ms gives 2 seconds.
    const std::uint64_t secondes = (attenteMs + 999) / 1000;
    return "Trop de tentatives de connexion pour cet identifiant. Réessayez dans " + std::to_string(secondes) +
           (secondes > 1 ? " secondes." : " seconde.");
}

}  // namespace korvel
