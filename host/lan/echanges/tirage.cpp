/*
 * Drains the queue of accepted changes into one JSON answer, adding accounts and invitations only
 * when their flags are set, then lowering those flags.
 */
#include "lan/echanges/tirage.hpp"

#include "lan/sessions/sessions.hpp"

namespace korvel {

using nlohmann::json;

json tirerMutations(WifiState& etat, std::uint64_t maintenantMs) {
    json mutations = std::move(etat.mutations);
    etat.mutations.clear();
    // serialiserEtatWifi writes these texts whenever their count matches the queue's, so both must
    // empty together.
    etat.mutations_compactes.clear();
    // Stays null when unchanged, unlike an empty list.
    json comptes = nullptr;
    if (etat.comptes_modifies) {
        etat.comptes_modifies = false;
        comptes = etat.comptes;
    }
    json invitations = nullptr;
    if (etat.invitations_modifiees) {
        etat.invitations_modifiees = false;
        invitations = etat.invitations;
    }
    return {
        {"mutations", std::move(mutations)},
        {"comptes_maj", std::move(comptes)},
        {"invitations_maj", std::move(invitations)},
        {"sessions", sessionsActives(etat, maintenantMs)},
        {"revision", etat.revision},
    };
}

}  // namespace korvel
