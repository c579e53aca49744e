#include "lan/sessions/sessions.hpp"

#include <openssl/crypto.h>

#include <stdexcept>

#include "lan/etat/valeurs_json.hpp"
#include "lan/http/texte_utf8.hpp"

namespace korvel {

namespace {

using nlohmann::json;

const json* compteParId(const WifiState& etat, std::string_view id) {
    for (const auto& compte : etat.comptes)
        if (compte.is_object() && texteDe(compte, "id") == id) return &compte;
    return nullptr;
}

}  // namespace

std::string nouveauJeton(const SourceAleatoire& aleatoire) {
    std::uint8_t octets[kOctetsJeton];
    if (!aleatoire(octets)) throw std::runtime_error("source aléatoire du système indisponible");
    constexpr char kHex[] = "0123456789abcdef";
    std::string jeton;
    jeton.reserve(kOctetsJeton * 2);
    for (const std::uint8_t octet : octets) {
        jeton.push_back(kHex[octet >> 4]);
        jeton.push_back(kHex[octet & 0x0F]);
    }
    return jeton;
}

bool egauxTempsConstant(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool sessionActive(const json& session, std::uint64_t maintenantMs) {
    if (!session.is_object() || vraiDe(session, "revoquee")) return false;
    const auto expire = session.find("expire_le_ms");
    if (expire == session.end() || !expire->is_number_unsigned() || expire->get<std::uint64_t>() <= maintenantMs)
        return false;
    const auto derniere = entierNonNegatifDe(session, "derniere_activite_ms").value_or(0);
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
    if (compte.is_object())
        for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) compte.erase(cle);
    return compte;
}

json nouvelleSession(const json& compte, std::string_view libelleAppareil, std::string jeton,
                     std::uint64_t maintenantMs) {
    const std::string role(texteDe(compte, "role"));
    return {
        {"token", std::move(jeton)},
        {"compte_id", texteDe(compte, "id")},
        {"identifiant", texteDe(compte, "identifiant")},
        {"nom_complet", texteDe(compte, "nom_complet")},
        {"role", role.empty() ? std::string("operateur") : role},
        {"device_label", libelleAppareil},
        {"cree_le_ms", maintenantMs},
        {"derniere_activite_ms", maintenantMs},
        {"expire_le_ms", maintenantMs + kDureeSessionMs},
        {"revoquee", false},
    };
}

std::variant<SessionVerifiee, RefusRoute> verifierSession(WifiState& etat, std::string_view jeton,
                                                          std::uint64_t maintenantMs) {
    if (jeton.empty()) return RefusRoute{401, "Jeton de session manquant."};
    std::optional<std::size_t> trouvee;
    // Every session is compared, so the time taken says nothing about where a match was.
    for (std::size_t i = 0; i < etat.sessions.size(); ++i) {
        const bool egal = egauxTempsConstant(texteDe(etat.sessions[i], "token"), jeton);
        if (egal && !trouvee) trouvee = i;
    }
    if (!trouvee) return RefusRoute{401, "Session inconnue ou expirée."};
    json& session = etat.sessions[*trouvee];
    if (vraiDe(session, "revoquee")) return RefusRoute{401, "Session révoquée par le Propriétaire."};

    const std::uint64_t expire = entierNonNegatifDe(session, "expire_le_ms").value_or(0);
    if (maintenantMs > expire) {
        session["revoquee"] = true;
        return RefusRoute{401, "Session expirée (durée maximale de 24 heures atteinte)."};
    }
    const auto derniere = entierNonNegatifDe(session, "derniere_activite_ms");
    const std::uint64_t inactivite =
        !derniere ? maintenantMs : (maintenantMs > *derniere ? maintenantMs - *derniere : 0);
    if (inactivite > kInactiviteSessionMaxMs) {
        session["revoquee"] = true;
        return RefusRoute{401, "Session expirée après 5 minutes d'inactivité."};
    }
    const json* compte = compteParId(etat, texteDe(session, "compte_id"));
    if (!compte) return RefusRoute{401, "Compte collaborateur introuvable."};
    if (!compteActif(*compte)) {
        session["revoquee"] = true;
        return RefusRoute{401, "Ce compte a été révoqué par le Propriétaire."};
    }
    session["derniere_activite_ms"] = maintenantMs;
    return SessionVerifiee{*trouvee, *compte};
}

void revoquerSessionsDuJeton(WifiState& etat, std::string_view jeton) {
    if (jeton.empty()) return;
    for (auto& session : etat.sessions)
        if (session.is_object() && egauxTempsConstant(texteDe(session, "token"), jeton)) session["revoquee"] = true;
}

void revoquerSessionsSansCompteActif(WifiState& etat) {
    for (auto& session : etat.sessions) {
        if (!session.is_object()) continue;
        const json* compte = compteParId(etat, texteDe(session, "compte_id"));
        if (!compte || !compteActif(*compte)) session["revoquee"] = true;
    }
}

}  // namespace korvel
