/*
 * Keeps the level of tokens with the time it was worked out, and computes the refill from the
 * elapsed time when asked. Waiting and taking bring the level up to date first.
 */
#include "lan/etat/seau_jetons.hpp"

#include <algorithm>
#include <cmath>

namespace korvel {

SeauJetons::SeauJetons(double capacite, std::uint64_t remplissageMs, std::uint64_t maintenantMs)
    : capacite_(capacite), remplissageMs_(remplissageMs), jetons_(capacite), misAJourMs_(maintenantMs) {}

double SeauJetons::jetonsA(std::uint64_t maintenantMs) const {
    // A clock that stands still or goes back adds nothing; the unsigned subtraction below would
    // wrap.
    if (maintenantMs <= misAJourMs_) return jetons_;
    const double ecoule = static_cast<double>(maintenantMs - misAJourMs_);
    return std::min(capacite_, jetons_ + ecoule * capacite_ / static_cast<double>(remplissageMs_));
}

void SeauJetons::remplir(std::uint64_t maintenantMs) {
    jetons_ = jetonsA(maintenantMs);
    misAJourMs_ = std::max(misAJourMs_, maintenantMs);
}

std::uint64_t SeauJetons::attenteMs(std::uint64_t maintenantMs) {
    remplir(maintenantMs);
    if (jetons_ >= 1) return 0;
    // Rounded up to whole milliseconds: capacity 5, refill 60000 and 0.5 token left give 0.5 *
    // 60000 / 5 = 6000.
    return static_cast<std::uint64_t>(std::ceil((1 - jetons_) * static_cast<double>(remplissageMs_) / capacite_));
}

void SeauJetons::prendre(std::uint64_t maintenantMs) {
    remplir(maintenantMs);
    jetons_ = std::max(0.0, jetons_ - 1);
}

void SeauJetons::rendre() {
    jetons_ = std::min(capacite_, jetons_ + 1);
}

bool SeauJetons::plein(std::uint64_t maintenantMs) const {
    return jetonsA(maintenantMs) >= capacite_;
}

}  // namespace korvel
