#pragma once
// Slows down the guessing of a six-digit PIN over the network: after repeated wrong credentials
// for one identifier, its logins are refused for a while, the wait doubling with every further
// failure. Kept in memory only, behind the server's lock; only known identifiers are tracked, so
// the table cannot grow with made-up names.
#include <cstdint>
#include <map>
#include <string>

namespace korvel {

inline constexpr unsigned kEchecsAvantBlocage = 5;
inline constexpr std::uint64_t kBlocageInitialMs = 30'000;
inline constexpr std::uint64_t kBlocageMaximalMs = 15 * 60'000;

class FreinIdentification {
public:
    // Milliseconds before the identifier may try again; 0 when it may now.
    std::uint64_t attenteRestanteMs(const std::string& identifiant, std::uint64_t maintenantMs) const;
    void noterEchec(const std::string& identifiant, std::uint64_t maintenantMs);
    void noterReussite(const std::string& identifiant);

private:
    struct Suivi {
        unsigned echecs = 0;
        std::uint64_t bloqueJusquAMs = 0;
    };
    std::map<std::string, Suivi> suivis_;
};

// "Trop de tentatives … Réessayez dans {n} secondes."
std::string messageBlocage(std::uint64_t attenteMs);

}  // namespace korvel
