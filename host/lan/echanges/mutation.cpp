#include "lan/echanges/mutation.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>

#include "commun/erreur_systeme.hpp"
#include "commun/json_compact.hpp"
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
constexpr std::size_t kMaxChampsFusionnes = 256;
constexpr std::string_view kMessageRestauration =
    "Conflit : une sauvegarde a été restaurée sur l'appareil principal depuis que cette fiche a été lue.";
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

// What an accepted change altered, kept until its group is on file: should that write fail, the
// change is taken back whole, so that nothing of a refused change stays in memory.
struct Retour {
    std::string table;
    // The table had no list before the upsert: none at all, or another value, kept here.
    bool tableCreee = false;
    std::optional<json> tableRemplacee;
    // An upsert's record before it, at its place; a new record is the list's last.
    std::optional<std::pair<std::size_t, json>> enregistrementRemplace;
    bool enregistrementAjoute = false;
    // A deletion's records, at their places.
    std::vector<std::pair<std::size_t, json>> enregistrementsRetires;
    std::vector<std::pair<std::size_t, json>> tombstonesRetires;
    bool tombstoneAjoute = false;
    // The oldest applied identifiers, cut beyond the bound.
    std::vector<std::string> operationsOubliees;
};

// Removes the elements that match, keeping each with its place for `remettre`.
template <typename Critere>
std::vector<std::pair<std::size_t, json>> retirerEnGardant(std::vector<json>& liste, Critere critere) {
    std::vector<std::pair<std::size_t, json>> retires;
    std::size_t gardes = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (critere(liste[i]))
            retires.emplace_back(i, std::move(liste[i]));
        else
            liste[gardes++] = std::move(liste[i]);
    }
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(gardes), liste.end());
    return retires;
}

// Places in ascending order: each goes back where it was once those before it are back.
void remettre(std::vector<json>& liste, std::vector<std::pair<std::size_t, json>>& retires) {
    for (auto& [place, element] : retires)
        liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(place), std::move(element));
}

std::vector<std::pair<std::size_t, json>> retirerTombstones(WifiState& etat, std::string_view table,
                                                            std::string_view id) {
    return retirerEnGardant(etat.tombstones, [&](const json& tombstone) {
        return texteDe(tombstone, "table") == table && texteDe(tombstone, "id") == id;
    });
}

bool memeId(const json& enregistrement, std::string_view id) {
    return enregistrement.is_object() && texteDe(enregistrement, "id") == id;
}

// Puts the change in the queue and asks for the state file: the device is told 200 only once the
// file holds it, so that a crash of the program cannot take the change back.
void mettreEnFile(EtatPartage& partage, json mutation, const LectureEnvironnement& environnement) {
    WifiState& etat = partage.etat;
    mutation["generation"] = etat.generation;
    etat.applied_op_uuids.emplace_back(texteDe(mutation, "op_uuid"));
    etat.mutations_compactes.push_back(jsonCompact(mutation));
    etat.mutations.push_back(std::move(mutation));
    ++etat.revision;
    sauverEtatWifi(partage, environnement);
}

// Takes back the last accepted change still standing. The revision goes on growing rather than
// back: readers may have been served the change under the revision it had.
void defaire(WifiState& etat, Retour& retour) {
    etat.mutations.pop_back();
    etat.mutations_compactes.pop_back();
    etat.applied_op_uuids.pop_back();
    etat.applied_op_uuids.insert(etat.applied_op_uuids.begin(),
                                 std::make_move_iterator(retour.operationsOubliees.begin()),
                                 std::make_move_iterator(retour.operationsOubliees.end()));
    if (retour.tombstoneAjoute) etat.tombstones.pop_back();
    remettre(etat.tombstones, retour.tombstonesRetires);
    if (retour.tableCreee) {
        etat.tables.erase(retour.table);
    } else if (retour.tableRemplacee) {
        etat.tables[retour.table] = std::move(*retour.tableRemplacee);
    } else if (const auto liste = etat.tables.find(retour.table);
               liste != etat.tables.end() && liste->second.is_array()) {
        auto& enregistrements = liste->second.get_ref<json::array_t&>();
        if (retour.enregistrementAjoute) enregistrements.pop_back();
        if (retour.enregistrementRemplace)
            enregistrements[retour.enregistrementRemplace->first] = std::move(retour.enregistrementRemplace->second);
        remettre(enregistrements, retour.enregistrementsRetires);
    }
    ++etat.revision;
}

// The answer holds once the group is on file; `retour` says what to take back if it never is.
void annulerSiNonEcrit(Annulation& annulation, WifiState& etat, std::optional<Retour> retour = std::nullopt) {
    if (!retour) {
        annulation = [] {};
        return;
    }
    annulation = [&etat, retour = std::make_shared<Retour>(std::move(*retour))] { defaire(etat, *retour); };
}

// The fields a device merged over another's edit, for the main device's journal: field names only,
// as many as a record can hold.
std::optional<json> champsFusionnes(const json& corps) {
    const auto fusion = corps.find("fusion");
    if (fusion == corps.end() || !fusion->is_array() || fusion->empty() || fusion->size() > kMaxChampsFusionnes)
        return std::nullopt;
    for (const auto& champ : *fusion)
        if (!champ.is_string() || champ.get_ref<const std::string&>().size() > kLongueurMaxIdentifiant)
            return std::nullopt;
    return *fusion;
}

// After a restore the main device's data belong to a new generation: a change read on the data of
// before must not replace restored data unless its author saw them and chose (`force`).
bool luAvantRestauration(const WifiState& etat, const json& corps) {
    return !vraiDe(corps, "force") && entierNonNegatifDe(corps, "generation").value_or(0) != etat.generation;
}

ReponseHttp reponseConflit(const WifiState& etat, const json& courant, std::string_view erreur) {
    return reponseJson(
        409, {{"ok", false}, {"conflit", true}, {"erreur", erreur}, {"current", courant}, {"revision", etat.revision}});
}

bool identifiantTropLong(const json& objet, std::string_view cle) {
    return texteDe(objet, cle).size() > kLongueurMaxIdentifiant;
}

ReponseHttp supprimer(EtatPartage& partage, const json& corps, const Demande& demande, std::uint64_t maintenantMs,
                      const LectureEnvironnement& environnement, Annulation& annulation) {
    WifiState& etat = partage.etat;
    const std::string id(texteDe(corps, "id"));
    if (id.empty()) return reponseErreur(400, "Identifiant à supprimer manquant.");
    json* enregistrements = nullptr;
    if (const auto liste = etat.tables.find(demande.table); liste != etat.tables.end() && liste->second.is_array())
        enregistrements = &liste->second;
    if (enregistrements && luAvantRestauration(etat, corps)) {
        const auto restaure = std::find_if(enregistrements->begin(), enregistrements->end(),
                                           [&](const json& e) { return memeId(e, id); });
        if (restaure != enregistrements->end()) {
            annulerSiNonEcrit(annulation, etat);
            return reponseConflit(etat, *restaure, kMessageRestauration);
        }
    }
    // A deletion does not cut the list of applied operations: the next accepted upsert does.
    mettreEnFile(partage,
                 {{"op_uuid", demande.opUuid},
                  {"type", "delete"},
                  {"table", demande.table},
                  {"id", id},
                  {"utilisateur", demande.utilisateur}},
                 environnement);
    Retour retour;
    retour.table = demande.table;
    if (enregistrements)
        retour.enregistrementsRetires =
            retirerEnGardant(enregistrements->get_ref<json::array_t&>(), [&](const json& e) { return memeId(e, id); });
    retour.tombstonesRetires = retirerTombstones(etat, demande.table, id);
    etat.tombstones.push_back({{"table", demande.table},
                               {"id", id},
                               {"deleted_at", horodatageIso(maintenantMs)},
                               {"deleted_by", demande.utilisateur}});
    retour.tombstoneAjoute = true;
    annulerSiNonEcrit(annulation, etat, std::move(retour));
    return reponseJson(200, {{"ok", true}, {"revision", etat.revision}});
}

ReponseHttp enregistrer(EtatPartage& partage, const json& corps, const Demande& demande, std::uint64_t maintenantMs,
                        const LectureEnvironnement& environnement, Annulation& annulation) {
    WifiState& etat = partage.etat;
    const auto recu = corps.find("record");
    if (recu == corps.end() || !recu->is_object()) return reponseErreur(400, "Enregistrement manquant.");
    const std::string id(texteDe(*recu, "id"));
    if (id.empty()) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
    if (id.size() > kLongueurMaxIdentifiant) return reponseErreur(400, kMessageIdentifiantTropLong);
    const auto base = entierNonNegatifDe(corps, "base_version");
    if (base && *base > kVersionMax)
        return reponseErreur(400,
                             "Version de base invalide : elle atteint 2^53, au-delà de ce que les appareils "
                             "lisent exactement.");

    Retour retour;
    retour.table = demande.table;
    if (const auto existante = etat.tables.find(demande.table); existante == etat.tables.end())
        retour.tableCreee = true;
    else if (!existante->second.is_array())
        retour.tableRemplacee = existante->second;
    json& liste = listeDeTable(etat.tables, demande.table);
    const auto courant = std::find_if(liste.begin(), liste.end(), [&](const json& e) { return memeId(e, id); });
    const bool existe = courant != liste.end();
    std::uint64_t version = 1;
    if (existe) {
        const std::uint64_t actuelle = versionEnregistrement(*courant);
        if (base && !vraiDe(corps, "force") && *base < actuelle) {
            annulerSiNonEcrit(annulation, etat);
            return reponseConflit(etat, *courant, "Conflit de version : cette fiche a été modifiée ailleurs.");
        }
        if (luAvantRestauration(etat, corps)) {
            annulerSiNonEcrit(annulation, etat);
            return reponseConflit(etat, *courant, kMessageRestauration);
        }
        const std::uint64_t plusGrande = std::max(actuelle, base.value_or(0));
        if (plusGrande >= kVersionMax) {
            // The version may come from a change of the same group: refused with it if it fails.
            annulerSiNonEcrit(annulation, etat);
            return reponseErreur(400,
                                 "Version trop grande : cette fiche ne peut plus recevoir de nouvelle version sans "
                                 "dépasser 2^53.");
        }
        version = plusGrande + 1;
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
    json change = {{"op_uuid", demande.opUuid},
                   {"type", "upsert"},
                   {"table", demande.table},
                   {"record", enregistrement},
                   {"utilisateur", demande.utilisateur}};
    if (auto fusion = champsFusionnes(corps)) change["fusion"] = std::move(*fusion);
    mettreEnFile(partage, std::move(change), environnement);
    if (existe) {
        retour.enregistrementRemplace.emplace(static_cast<std::size_t>(courant - liste.begin()), std::move(*courant));
        *courant = enregistrement;
    } else {
        liste.push_back(enregistrement);
        retour.enregistrementAjoute = true;
    }

    retour.tombstonesRetires = retirerTombstones(etat, demande.table, id);
    if (etat.applied_op_uuids.size() > kMaxOperationsRetenues) {
        const auto fin = etat.applied_op_uuids.end() - static_cast<std::ptrdiff_t>(kMaxOperationsRetenues);
        retour.operationsOubliees.assign(std::make_move_iterator(etat.applied_op_uuids.begin()),
                                         std::make_move_iterator(fin));
        etat.applied_op_uuids.erase(etat.applied_op_uuids.begin(), fin);
    }
    annulerSiNonEcrit(annulation, etat, std::move(retour));
    return reponseJson(200, {{"ok", true}, {"record", std::move(enregistrement)}, {"revision", etat.revision}});
}

}  // namespace

std::uint64_t versionEnregistrement(const json& enregistrement) {
    return entierNonNegatifDe(enregistrement, "version_enregistrement").value_or(1);
}

ReponseHttp refusMutationNonEcrite(std::string_view raison) {
    return reponseErreur(
        503, avecTexteSysteme("Changement non enregistré : l'appareil principal n'a pas pu l'écrire sur son disque :",
                              raison));
}

ReponseHttp traiterMutation(EtatPartage& partage, std::string_view jeton, const json& corps, std::uint64_t maintenantMs,
                            const LectureEnvironnement& environnement, Annulation& annulation) {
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
        etat.applied_op_uuids.end()) {
        // The operation may be one of the group being formed: the answer holds once it is on file.
        annulerSiNonEcrit(annulation, etat);
        return reponseJson(200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
    }
    if (demande.type == "delete") return supprimer(partage, corps, demande, maintenantMs, environnement, annulation);
    if (demande.type == "upsert") return enregistrer(partage, corps, demande, maintenantMs, environnement, annulation);
    return reponseErreur(400, "Type de mutation inconnu.");
}

}  // namespace korvel
