/*
 * Keeps idle connections in a list, oldest first, with an index from registration number to list
 * node. A connection registers when it goes idle and withdraws when it resumes, while `ceder`
 * evicts the oldest match. Whichever of `retirer` and `ceder` takes the lock first gets the entry,
 * and the other finds it gone.
 */
#include "lan/systeme/connexions_inactives.hpp"

#include <algorithm>

namespace korvel {

ConnexionsInactives::Inscription ConnexionsInactives::inscrire(std::string adresse, PlaceConnexion place,
                                                               std::function<void()> fermer) {
    std::lock_guard verrou(verrou_);
    const Inscription inscription = suivante_++;
    parAnciennete_.push_back({inscription, std::move(adresse), std::move(place), std::move(fermer)});
    index_.emplace(inscription, std::prev(parAnciennete_.end()));
    return inscription;
}

std::optional<PlaceConnexion> ConnexionsInactives::retirer(Inscription inscription) {
    std::lock_guard verrou(verrou_);
    const auto trouvee = index_.find(inscription);
    if (trouvee == index_.end()) return std::nullopt;
    // Moving the place out empties the node's copy, so erasing the node below frees no place.
    std::optional<PlaceConnexion> place(std::move(trouvee->second->place));
    parAnciennete_.erase(trouvee->second);
    index_.erase(trouvee);
    return place;
}

bool ConnexionsInactives::ceder(const std::string& adresse) {
    std::function<void()> fermer;
    {
        std::lock_guard verrou(verrou_);
        const auto victime = std::find_if(parAnciennete_.begin(), parAnciennete_.end(), [&](const Inactive& inactive) {
            return adresse.empty() || inactive.adresse == adresse;
        });
        if (victime == parAnciennete_.end()) return false;
        fermer = std::move(victime->fermer);
        index_.erase(victime->inscription);
        // The place is given back here, before the new connection asks for it.
        parAnciennete_.erase(victime);
    }
    // Called outside the lock, so a callback that comes back to this object cannot deadlock.
    fermer();
    return true;
}

}  // namespace korvel
