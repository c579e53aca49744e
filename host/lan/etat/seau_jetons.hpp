#pragma once
// A bucket of tokens refilled at a steady rate up to its capacity: how the server lets a few tries
// through at once, then only a steady trickle. Times are the server's clock, in milliseconds.
#include <cstdint>

namespace korvel {

class SeauJetons {
public:
    // Full at creation; from empty to full in `remplissageMs`.
    SeauJetons(double capacite, std::uint64_t remplissageMs, std::uint64_t maintenantMs);

    // Milliseconds until a whole token is there; 0 when one is.
    std::uint64_t attenteMs(std::uint64_t maintenantMs);
    // One token, never below empty.
    void prendre(std::uint64_t maintenantMs);
    // One token back, never above full.
    void rendre();
    bool plein(std::uint64_t maintenantMs) const;

private:
    double jetonsA(std::uint64_t maintenantMs) const;
    void remplir(std::uint64_t maintenantMs);

    double capacite_;
    std::uint64_t remplissageMs_;
    double jetons_;
    std::uint64_t misAJourMs_;
};

}  // namespace korvel
