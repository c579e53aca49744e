#pragma once
// Slows down the guessing of one account's six-digit PIN over the network, from every address
// together. Each checked guess takes a token from the account's bucket: 5 at once, then one every
// 80 s (45 an hour). A device that has logged into the account before draws first on a reserve
// shared by the account's known devices: 4 at once, then one every 10 minutes (6 an hour). So at
// most 5 + 45 + 4 + 6 = 60 guesses are checked in any hour, however many addresses send them;
// sweeping the million PINs takes over 19,600 hours (2.2 years); and the owner who mistypes three
// times on their usual device tries a fourth time at once, even while someone else guesses. A
// right guess gives its token back. Kept in memory only, behind the server's lock; only known
// identifiers are tracked, so the table cannot grow with made-up names.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "lan/etat/seau_jetons.hpp"

namespace korvel {

inline constexpr double kEssaisPinCompte = 5;
inline constexpr std::uint64_t kIntervalleEssaiPinCompteMs = 80'000;
inline constexpr double kEssaisPinAppareilsConnus = 4;
inline constexpr std::uint64_t kIntervalleEssaiPinAppareilsConnusMs = 600'000;
// The devices remembered for each account, the most recent first.
inline constexpr std::size_t kAppareilsConnusParCompte = 8;

class FreinIdentification {
public:
    // Milliseconds before a guess for this identifier from this address can be checked; 0 when it
    // can, and it is then counted.
    std::uint64_t prendreEssai(const std::string& identifiant, const std::string& adresse, std::uint64_t maintenantMs);
    // The guess just counted was right: its token goes back, and the address becomes one of the
    // account's known devices.
    void noterReussite(const std::string& identifiant, const std::string& adresse);

private:
    struct Suivi {
        explicit Suivi(std::uint64_t maintenantMs);
        SeauJetons compte;
        SeauJetons connus;
        std::deque<std::string> appareils;
        // Where the last guess counted took its token from, to give it back when it was right.
        enum class Source { Aucune, Compte, Connus } dernierPris = Source::Aucune;
    };
    std::map<std::string, Suivi> suivis_;
};

// "Trop de tentatives … Réessayez dans {n} secondes."
std::string messageBlocage(std::uint64_t attenteMs);

}  // namespace korvel
