/*
 * Counts open connections, in all and per address, and the body bytes being held, under one mutex.
 * `PlaceConnexion` and `PartCorps` own what was taken and give it back on destruction, each
 * keeping the tracker alive through a shared pointer.
 */
#include "lan/systeme/suivi_connexions.hpp"

#include "lan/systeme/memoire.hpp"

namespace korvel {

PlaceConnexion::PlaceConnexion(std::shared_ptr<SuiviConnexions> suivi, std::string adresse)
    : suivi_(std::move(suivi)), adresse_(std::move(adresse)) {}

PlaceConnexion::~PlaceConnexion() {
    // A moved-from place has a null pointer, so each place is released once.
    if (suivi_) suivi_->liberer(adresse_);
}

PartCorps::~PartCorps() {
    rendre();
}

void PartCorps::rendre() {
    if (suivi_ && octets_ > 0) suivi_->rendreCorps(octets_);
    octets_ = 0;
}

bool PartCorps::prendre(std::size_t octets) {
    if (!suivi_->prendreCorps(octets)) return false;
    octets_ += octets;
    return true;
}

std::optional<PlaceConnexion> SuiviConnexions::reserver(const std::string& adresse) {
    std::lock_guard verrou(verrou_);
    std::size_t& deCetteAdresse = parAdresse_[adresse];
    if (enCours_ >= kMaxConnexionsSimultanees || deCetteAdresse >= kMaxConnexionsParAdresse) {
        // The lookup above created a zero entry for an unknown address; dropping it keeps refused
        // addresses from filling the map.
        if (deCetteAdresse == 0) parAdresse_.erase(adresse);
        return std::nullopt;
    }
    ++enCours_;
    ++deCetteAdresse;
    // Needs the tracker to be owned by a `shared_ptr`, or `shared_from_this` throws.
    return PlaceConnexion(shared_from_this(), adresse);
}

void SuiviConnexions::liberer(const std::string& adresse) {
    std::lock_guard verrou(verrou_);
    if (const auto place = parAdresse_.find(adresse); place != parAdresse_.end() && --place->second == 0)
        parAdresse_.erase(place);
    --enCours_;
}

std::size_t SuiviConnexions::enCours() const {
    std::lock_guard verrou(verrou_);
    return enCours_;
}

std::size_t SuiviConnexions::ouvertesDe(const std::string& adresse) const {
    std::lock_guard verrou(verrou_);
    const auto place = parAdresse_.find(adresse);
    return place == parAdresse_.end() ? 0 : place->second;
}

std::size_t SuiviConnexions::corpsEnVol() const {
    std::lock_guard verrou(verrou_);
    return corpsEnVol_;
}

bool SuiviConnexions::prendreCorps(std::size_t octets) {
    std::lock_guard verrou(verrou_);
    // Reaching the budget exactly is accepted.
    if (corpsEnVol_ + octets > kBudgetCorpsEnVol) return false;
    corpsEnVol_ += octets;
    corpsDepuisRestitution_ += octets;
    return true;
}

void SuiviConnexions::rendreCorps(std::size_t octets) {
    bool restituer = false;
    {
        std::lock_guard verrou(verrou_);
        corpsEnVol_ -= octets;
        // Two 600 KiB bodies total 1,200 KiB, past the 1,024 KiB threshold: the trim comes when
        // the second is given back.
        if (corpsEnVol_ == 0 && corpsDepuisRestitution_ >= kSeuilRestitutionMemoire) {
            corpsDepuisRestitution_ = 0;
            restituer = true;
        }
    }
    // Done after unlocking, so other connections need not wait for the trim.
    if (restituer) rendreMemoireLibreeAuSysteme();
}

}  // namespace korvel
