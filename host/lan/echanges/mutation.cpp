#include "lan/echanges/mutation.hpp"

#include <algorithm>
#include <limits>
#include <variant>

#include "contrats/contrats.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/etat/tables_modules.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/sessions/sessions.hpp"

namespace korvel {

namespace {

using nlohmann::json;

constexpr std::string_view kUtilisateurParDefaut = "collab";
constexpr std::string_view kMessageIdentifiantTropLong =
    "Identifiant trop long : op_uuid, table et id comptent au plus 128 caractères.";

struct Demande {
    std::string opUuid;
    std::string type;
    std::string table;
    std::string utilisateur;
};

// A role text the program does not know (or none) reads only, rather than receiving every right.
contrats::DroitsRole droitsDuRole(std::string_view role) {
    for (const auto& droits : contrats::kDroitsRoles)
        if (droits.role == role) return droits;
    return {role, false, false};
}

void retirerTombstones(WifiState& etat, std::string_view table, std::string_view id) {
    std::erase_if(etat.tombstones, [&](const json& tombstone) {
        return texteDe(tombstone, "table") == table && texteDe(tombstone, "id") == id;
    });
}

void accepter(EtatPartage& partage, json mutation, const LectureEnvironnement& environnement) {
    partage.etat.mutations.push_back(std::move(mutation));
    ++partage.etat.revision;
    sauverEtatWifi(partage, environnement);
}

bool identifiantTropLong(const json& objet, std::string_view cle) {
    return texteDe(objet, cle).size() > kLongueurMaxIdentifiant;
}

ReponseHttp supprimer(EtatPartage& partage, const json& corps, const Demande& demande, std::uint64_t maintenantMs,
                      const LectureEnvironnement& environnement) {
    WifiState& etat = partage.etat;
    const std::string id(texteDe(corps, "id"));
    if (id.empty()) return reponseErreur(400, "Identifiant à supprimer manquant.");
    if (const auto liste = etat.tables.find(demande.table); liste != etat.tables.end() && liste->second.is_array()) {
        auto& enregistrements = liste->second.get_ref<json::array_t&>();
        std::erase_if(enregistrements, [&](const json& e) { return e.is_object() && texteDe(e, "id") == id; });
    }
    retirerTombstones(etat, demande.table, id);
    etat.tombstones.push_back({{"table", demande.table},
                               {"id", id},
                               {"deleted_at", horodatageIso(maintenantMs)},
                               {"deleted_by", demande.utilisateur}});
    // A deletion does not cut the list: the next accepted upsert does.
    etat.applied_op_uuids.push_back(demande.opUuid);
    accepter(partage,
             {{"op_uuid", demande.opUuid},
              {"type", "delete"},
              {"table", demande.table},
              {"id", id},
              {"utilisateur", demande.utilisateur}},
             environnement);
    return reponseJson(200, {{"ok", true}, {"revision", etat.revision}});
}

ReponseHttp enregistrer(EtatPartage& partage, const json& corps, const Demande& demande, std::uint64_t maintenantMs,
                        const LectureEnvironnement& environnement) {
    WifiState& etat = partage.etat;
    const auto recu = corps.find("record");
    if (recu == corps.end() || !recu->is_object()) return reponseErreur(400, "Enregistrement manquant.");
    const std::string id(texteDe(*recu, "id"));
    if (id.empty()) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
    if (id.size() > kLongueurMaxIdentifiant) return reponseErreur(400, kMessageIdentifiantTropLong);
    const auto base = entierNonNegatifDe(corps, "base_version");
    if (base && *base > kVersionMax)
        return reponseErreur(400,
                             "Version de base invalide : elle dépasse 2^53, la plus grande que les appareils "
                             "lisent exactement.");

    json& liste = listeDeTable(etat.tables, demande.table);
    const auto courant = std::find_if(liste.begin(), liste.end(),
                                      [&](const json& e) { return e.is_object() && texteDe(e, "id") == id; });
    const bool existe = courant != liste.end();
    std::uint64_t version = 1;
    if (existe) {
        const std::uint64_t actuelle = versionEnregistrement(*courant);
        if (base && !vraiDe(corps, "force") && *base < actuelle)
            return reponseJson(409, {{"ok", false},
                                     {"conflit", true},
                                     {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                     {"current", *courant},
                                     {"revision", etat.revision}});
        const std::uint64_t plusGrande = std::max(actuelle, base.value_or(0));
        version = plusGrande == std::numeric_limits<std::uint64_t>::max() ? plusGrande : plusGrande + 1;
    }

    json enregistrement = *recu;
    const std::string horodatage = horodatageIso(maintenantMs);
    json creeLe = horodatage;
    if (existe) {
        const auto ancien = courant->find("cree_le");
        if (ancien != courant->end() && ancien->is_string()) creeLe = *ancien;
    }
    enregistrement["version_enregistrement"] = version;
    enregistrement["op_uuid"] = demande.opUuid;
    enregistrement["cree_le"] = std::move(creeLe);
    enregistrement["modifie_le"] = horodatage;
    enregistrement["est_formation"] = false;
    if (existe)
        *courant = enregistrement;
    else
        liste.push_back(enregistrement);

    retirerTombstones(etat, demande.table, id);
    etat.applied_op_uuids.push_back(demande.opUuid);
    if (etat.applied_op_uuids.size() > kMaxOperationsRetenues)
        etat.applied_op_uuids.erase(etat.applied_op_uuids.begin(),
                                    etat.applied_op_uuids.end() - static_cast<std::ptrdiff_t>(kMaxOperationsRetenues));
    accepter(partage,
             {{"op_uuid", demande.opUuid},
              {"type", "upsert"},
              {"table", demande.table},
              {"record", enregistrement},
              {"utilisateur", demande.utilisateur}},
             environnement);
    return reponseJson(200, {{"ok", true}, {"record", std::move(enregistrement)}, {"revision", etat.revision}});
}

}  // namespace

std::uint64_t versionEnregistrement(const json& enregistrement) {
    return entierNonNegatifDe(enregistrement, "version_enregistrement").value_or(1);
}

ReponseHttp traiterMutation(EtatPartage& partage, std::string_view jeton, const json& corps, std::uint64_t maintenantMs,
                            const LectureEnvironnement& environnement) {
    WifiState& etat = partage.etat;
    auto verification = verifierSessionPourRoute(partage, jeton, maintenantMs, environnement);
    if (auto* refus = std::get_if<ReponseHttp>(&verification)) return std::move(*refus);
    const json& compte = std::get<SessionVerifiee>(verification).compte;

    // The account's current role decides, not the one recorded when the session opened.
    const contrats::DroitsRole droits = droitsDuRole(texteDe(compte, "role"));
    Demande demande{std::string(texteDe(corps, "op_uuid")), std::string(texteDe(corps, "type")),
                    std::string(texteDe(corps, "table")), std::string(texteDe(compte, "identifiant"))};
    if (demande.utilisateur.empty()) demande.utilisateur = kUtilisateurParDefaut;

    if (!droits.peutEcrire) return reponseErreur(403, "Rôle Lecteur : accès strictement en lecture seule.");
    if (demande.type == "delete" && !droits.peutSupprimer)
        return reponseErreur(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
    if (demande.table.empty() || demande.opUuid.empty())
        return reponseErreur(400, "Paramètres de mutation incomplets (table/op_uuid).");
    if (identifiantTropLong(corps, "op_uuid") || identifiantTropLong(corps, "table") ||
        identifiantTropLong(corps, "id"))
        return reponseErreur(400, kMessageIdentifiantTropLong);
    if (!estTableModifiable(demande.table))
        return reponseErreur(
            400, "Table inconnue : seules les fiches des cinq modules et de la troupe peuvent être modifiées.");
    if (std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), demande.opUuid) !=
        etat.applied_op_uuids.end())
        return reponseJson(200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
    if (demande.type == "delete") return supprimer(partage, corps, demande, maintenantMs, environnement);
    if (demande.type == "upsert") return enregistrer(partage, corps, demande, maintenantMs, environnement);
    return reponseErreur(400, "Type de mutation inconnu.");
}

}  // namespace korvel
