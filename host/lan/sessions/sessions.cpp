/*
 * Creates, checks, ends and prunes the sessions kept as JSON objects in `etat.sessions`. A session
 * ends by being marked `revoquee` with a time and stays listed, so that later requests can be
 * refused with a reason, until pruning at a login drops it. Times come from the caller, and a
 * successful `verifierSession` renews the activity time that keeps a session alive. No function
 * here takes a lock, so the caller must hold the state's.
 */
#include "lan/sessions/sessions.hpp"

#include <algorithm>
#include <stdexcept>

#include "commun/texte_utf8.hpp"
#include "contrats/contrats.hpp"
#include "cryptographie/cryptographie.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/etat/valeurs_json.hpp"

namespace korvel {

namespace {

using nlohmann::json;

// Ids are compared exactly, without the lower-casing used for identifiers.
const json* compteParId(const WifiState& etat, std::string_view id) {
    for (const auto& compte : etat.comptes)
        if (compte.is_object() && texteDe(compte, "id") == id) return &compte;
    return nullptr;
}

void terminerSession(json& session, std::uint64_t maintenantMs) {
    session["revoquee"] = true;
    session["revoquee_le_ms"] = maintenantMs;
}

// When the session ended, or stops being usable, whichever comes first.
std::uint64_t finDeSession(const json& session) {
    // A missing expiry reads as 0, which makes the session long finished for the pruning. With an
    // expiry of 10000, a session revoked at 4000 ended at 4000, and one marked only at 12000 ended
    // at 10000.
    const std::uint64_t expire = entierNonNegatifDe(session, "expire_le_ms").value_or(0);
    if (!vraiDe(session, "revoquee")) return expire;
    const auto revoquee = entierNonNegatifDe(session, "revoquee_le_ms");
    // A revoked session without an end time falls back on its last activity, then on 0.
    return std::min(expire, revoquee.value_or(entierNonNegatifDe(session, "derniere_activite_ms").value_or(0)));
}

}  // namespace

std::string nouveauJeton(const SourceAleatoire& aleatoire) {
    std::uint8_t octets[kOctetsJeton];
    if (!aleatoire(octets)) throw std::runtime_error("source aléatoire du système indisponible");
    return enHexadecimal(octets);
}

// Unlike `verifierSession`, this changes nothing and does not look at the account, so it suits
// listings.
bool sessionActive(const json& session, std::uint64_t maintenantMs) {
    if (!session.is_object() || vraiDe(session, "revoquee")) return false;
    const auto expire = session.find("expire_le_ms");
    if (expire == session.end() || !expire->is_number_unsigned() || expire->get<std::uint64_t>() <= maintenantMs)
        return false;
    const auto derniere = entierNonNegatifDe(session, "derniere_activite_ms").value_or(0);
    // An activity time ahead of the clock counts as recent; without the first test the unsigned
    // subtraction would wrap to a huge idle time.
    return maintenantMs < derniere || maintenantMs - derniere <= kInactiviteSessionMaxMs;
}

json sessionsActives(const WifiState& etat, std::uint64_t maintenantMs) {
    json sessions = json::array();
    for (const auto& session : etat.sessions)
        if (sessionActive(session, maintenantMs)) sessions.push_back(session);
    return sessions;
}

bool compteActif(const json& compte) {
    return vraiDe(compte, "actif");
}

json comptePublic(json compte) {
    // The parameter is a copy, so the stored account keeps its keys. Erasing by key throws on a
    // value that is not an object, hence the test.
    if (compte.is_object())
        for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) compte.erase(cle);
    return compte;
}

std::string roleDuCompte(const json& compte) {
    const std::string_view role = texteDe(compte, "role");
    return std::string(role.empty() ? contrats::kRoleParDefaut : role);
}

json nouvelleSession(const json& compte, std::string_view libelleAppareil, std::string jeton,
                     std::uint64_t maintenantMs) {
    // Name, identifier and role are copied as they are at login; later changes to the account do
    // not reach the session.
    return {
        {"token", std::move(jeton)},
        {"compte_id", texteDe(compte, "id")},
        {"identifiant", texteDe(compte, "identifiant")},
        {"nom_complet", texteDe(compte, "nom_complet")},
        {"role", roleDuCompte(compte)},
        {"device_label", libelleAppareil},
        {"cree_le_ms", maintenantMs},
        {"derniere_activite_ms", maintenantMs},
        {"expire_le_ms", maintenantMs + kDureeSessionMs},
        {"revoquee", false},
    };
}

// A refusal carries `true` exactly where `terminerSession` has just run, and the caller relies on
// it to save. A missing account refuses the request but leaves the session unmarked.
std::variant<SessionVerifiee, RefusRoute> verifierSession(WifiState& etat, std::string_view jeton,
                                                          std::uint64_t maintenantMs) {
    if (jeton.empty()) return RefusRoute{401, "Jeton de session manquant."};
    std::optional<std::size_t> trouvee;
    // Every session is compared, so the time taken says nothing about where a match was.
    for (std::size_t i = 0; i < etat.sessions.size(); ++i) {
        const bool egal = egauxEnTempsConstant(texteDe(etat.sessions[i], "token"), jeton);
        if (egal && !trouvee) trouvee = i;
    }
    if (!trouvee) return RefusRoute{401, "Session inconnue ou expirée."};
    json& session = etat.sessions[*trouvee];
    if (vraiDe(session, "revoquee")) return RefusRoute{401, "Session révoquée par le Propriétaire."};

    const std::uint64_t expire = entierNonNegatifDe(session, "expire_le_ms").value_or(0);
    // Tested before idleness, so a session past both limits is refused for its age. A missing
    // expiry reads as 0 and has run out.
    if (maintenantMs > expire) {
        terminerSession(session, maintenantMs);
        return RefusRoute{401, "Session expirée (durée maximale de 24 heures atteinte).", true};
    }
    const auto derniere = entierNonNegatifDe(session, "derniere_activite_ms");
    // Without an activity time the session counts as idle since 0. A time in the future gives 0
    // instead of wrapping; last activity at 1000 and now 4000 give 3000.
    const std::uint64_t inactivite =
        !derniere ? maintenantMs : (maintenantMs > *derniere ? maintenantMs - *derniere : 0);
    if (inactivite > kInactiviteSessionMaxMs) {
        terminerSession(session, maintenantMs);
        return RefusRoute{401, "Session expirée après 5 minutes d'inactivité.", true};
    }
    const json* compte = compteParId(etat, texteDe(session, "compte_id"));
    if (!compte) return RefusRoute{401, "Compte collaborateur introuvable."};
    if (!compteActif(*compte)) {
        terminerSession(session, maintenantMs);
        return RefusRoute{401, "Ce compte a été révoqué par le Propriétaire.", true};
    }
    // Only a check that passes renews the activity, and no save is asked for here.
    session["derniere_activite_ms"] = maintenantMs;
    // `position` is an index into `etat.sessions`, good only until the list is pruned; the account
    // is a copy.
    return SessionVerifiee{*trouvee, *compte};
}

std::variant<SessionVerifiee, ReponseHttp> verifierSessionPourRoute(EtatPartage& partage, std::string_view jeton,
                                                                    std::uint64_t maintenantMs,
                                                                    const LectureEnvironnement& environnement) {
    auto verification = verifierSession(partage.etat, jeton, maintenantMs);
    if (auto* session = std::get_if<SessionVerifiee>(&verification)) return std::move(*session);
    const auto& refus = std::get<RefusRoute>(verification);
    // Saved only when the check ended a session, so requests with unknown tokens do not ask for a
    // write.
    if (refus.sessionTerminee) sauverEtatWifi(partage, environnement);
    return reponseErreur(refus.code, refus.erreur);
}

void revoquerSessionsDuJeton(WifiState& etat, std::string_view jeton, std::uint64_t maintenantMs) {
    if (jeton.empty()) return;
    for (auto& session : etat.sessions)
        if (session.is_object() && egauxEnTempsConstant(texteDe(session, "token"), jeton))
            terminerSession(session, maintenantMs);
}

bool revoquerSessionsSansCompteActif(WifiState& etat, std::uint64_t maintenantMs) {
    bool terminee = false;
    for (auto& session : etat.sessions) {
        // Sessions already ended are skipped: their end time stays, and the result reports new
        // endings only.
        if (!session.is_object() || vraiDe(session, "revoquee")) continue;
        const json* compte = compteParId(etat, texteDe(session, "compte_id"));
        if (!compte || !compteActif(*compte)) {
            terminerSession(session, maintenantMs);
            terminee = true;
        }
    }
    return terminee;
}

std::vector<json> elaguerSessions(WifiState& etat, std::string_view compteId, std::uint64_t maintenantMs) {
    std::erase_if(etat.sessions, [&](const json& session) {
        // A session that ended at 1000000 goes once the time passes 4600000. Entries that are not
        // objects go too, so the loops below need not test for them.
        return !session.is_object() || finDeSession(session) + kGardeSessionTermineeMs < maintenantMs;
    });
    // Oldest first in the list: the sessions are appended as they open.
    std::size_t ouvertes = 0;
    // Sessions idle for too long but not yet marked still count as open.
    for (const auto& session : etat.sessions)
        if (!vraiDe(session, "revoquee") && texteDe(session, "compte_id") == compteId) ++ouvertes;
    std::vector<json> finies;
    for (auto& session : etat.sessions) {
        // With 20 open sessions the oldest is ended and 19 remain, so the coming login brings the
        // account back to 20.
        if (ouvertes < kMaxSessionsOuvertesParCompte) break;
        if (vraiDe(session, "revoquee") || texteDe(session, "compte_id") != compteId) continue;
        // Copied before it is marked, so that `rouvrirSessions` gets the session still open.
        finies.push_back(session);
        terminerSession(session, maintenantMs);
        --ouvertes;
    }
    // Counted after the loop above, so the sessions it has just ended are included.
    std::size_t terminees = static_cast<std::size_t>(
        std::count_if(etat.sessions.begin(), etat.sessions.end(), [](const json& s) { return vraiDe(s, "revoquee"); }));
    std::erase_if(etat.sessions, [&](const json& session) {
        // The count falls with each removal: with 203 ended sessions, the first three in the list
        // go and 200 stay.
        if (terminees <= kMaxSessionsTerminees || !vraiDe(session, "revoquee")) return false;
        --terminees;
        return true;
    });
    return finies;
}

void rouvrirSessions(WifiState& etat, const std::vector<json>& terminees) {
    // Walked backwards because missing sessions go in at the front: for A then B, B is inserted
    // first and A before it, which restores their order.
    for (auto ancienne = terminees.rbegin(); ancienne != terminees.rend(); ++ancienne) {
        const std::string_view jeton = texteDe(*ancienne, "token");
        const auto session = std::find_if(etat.sessions.begin(), etat.sessions.end(),
                                          [&](const json& s) { return s.is_object() && texteDe(s, "token") == jeton; });
        // The whole object is replaced, which also removes the end time that was added.
        if (session != etat.sessions.end())
            *session = *ancienne;
        else
            etat.sessions.insert(etat.sessions.begin(), *ancienne);
    }
}

}  // namespace korvel
