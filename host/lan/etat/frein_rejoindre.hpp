#pragma once
// Slows down the guessing of six-digit invitation codes. Every refused join takes one token from
// the client address's bucket and one from the bucket of the whole server; an empty bucket refuses
// joins until it refills. With the figures below, one address can try 5 codes a minute and all
// addresses together 60: sweeping the million codes takes at least 16,667 minutes (11.6 days),
// about 1,100 times the 15-minute life of an invitation, and a given invitation has under 0.1 %
// chance of being found while it lives. A successful join costs nothing, so a team member who
// types the right code is never slowed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "lan/etat/seau_jetons.hpp"

namespace korvel {

inline constexpr double kEssaisRejoindreParAdresse = 5;
inline constexpr double kEssaisRejoindreEnTout = 60;
// Both buckets refill completely in this time.
inline constexpr std::uint64_t kRemplissageRejoindreMs = 60'000;

class FreinRejoindre {
public:
    // Milliseconds before this address may try again; 0 when it may now.
    std::uint64_t attenteRestanteMs(const std::string& adresse, std::uint64_t maintenantMs);
    void noterEchec(const std::string& adresse, std::uint64_t maintenantMs);

private:
    SeauJetons total_{kEssaisRejoindreEnTout, kRemplissageRejoindreMs, 0};
    std::map<std::string, SeauJetons> parAdresse_;
};

// "Trop de codes d'invitation essayés. Réessayez dans {n} secondes."
std::string messageBlocageRejoindre(std::uint64_t attenteMs);

}  // namespace korvel
