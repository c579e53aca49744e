#include "lan/etat/fichier_etat.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "commun/json_compact.hpp"
#include "fichiers/nom_propre.hpp"
#include "lan/etat/valeurs_json.hpp"

namespace korvel {

namespace {

using nlohmann::json;

constexpr std::string_view kDossierEditeur = "KORVEL";
// Printable ASCII: what JSON writes without an escape, but for the quote and the backslash.
constexpr char kPremierCaractereTelQuel = 0x20;
constexpr char kDernierCaractereTelQuel = 0x7e;

std::filesystem::path cheminSous(const std::filesystem::path& donnees, std::string_view identifiantPaquet) {
    return donnees / kDossierEditeur / nettoyerNom(identifiantPaquet, kIdentifiantPaquetParDefaut) /
           kNomFichierEtatWifi;
}

// Where to read the state from: the current file, or the old default folder's file once, moved
// over when it can be.
std::filesystem::path fichierALire(const std::filesystem::path& chemin, const std::filesystem::path& donnees) {
    if (chemin != cheminSous(donnees, kIdentifiantPaquetParDefaut)) return chemin;
    std::error_code erreur;
    if (std::filesystem::exists(chemin, erreur) || erreur) return chemin;
    const std::filesystem::path ancien = cheminSous(donnees, kIdentifiantPaquetAncien);
    if (!std::filesystem::is_regular_file(ancien, erreur)) return chemin;
    std::filesystem::create_directories(chemin.parent_path(), erreur);
    if (!erreur) std::filesystem::rename(ancien, chemin, erreur);
    return erreur ? ancien : chemin;
}

// The file's fixed keys and figures, and an operation identifier (a UUID) as JSON text.
constexpr std::size_t kTailleFixeEtat = 256;
constexpr std::size_t kTailleOperationTypique = 40;

// `[a,b,...]` from each element's compact text.
void ajouterTableau(std::string& sortie, const std::vector<json>& elements) {
    sortie += '[';
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) sortie += ',';
        sortie += jsonCompact(elements[i]);
    }
    sortie += ']';
}

// A text as JSON writes it. Operation identifiers are UUIDs, whose characters JSON keeps as they
// are: they go in without building a JSON value each, at every write, for every one of the
// thousand kept.
void ajouterTexteJson(std::string& sortie, const std::string& texte) {
    const bool telQuel = std::all_of(texte.begin(), texte.end(), [](char c) {
        return c >= kPremierCaractereTelQuel && c <= kDernierCaractereTelQuel && c != '"' && c != '\\';
    });
    if (!telQuel) {
        sortie += jsonCompact(texte);
        return;
    }
    sortie += '"';
    sortie += texte;
    sortie += '"';
}

}  // namespace

std::optional<std::filesystem::path> cheminEtatWifi(std::string_view identifiantPaquet,
                                                    const LectureEnvironnement& environnement) {
    const auto donnees = dossierDonneesLocales(environnement);
    if (!donnees) return std::nullopt;
    return cheminSous(*donnees, identifiantPaquet);
}

// Accounts and invitations changed here and not pulled yet are written too, like accepted changes:
// a first access answered 200 must not come back as a first access after a crash.
// Assembled piece by piece, keys in ascending byte order, rather than copied into one json and
// dumped: this runs under the lock at every write of the file, and the queue grows
// until the main device pulls it.
std::string serialiserEtatWifi(const WifiState& etat) {
    const bool texteEnFile = etat.mutations_compactes.size() == etat.mutations.size();
    std::string fichier;
    fichier.reserve(kTailleFixeEtat + etat.mutations_compactes.joints().size() +
                    etat.applied_op_uuids.size() * kTailleOperationTypique);
    fichier += "{\"applied_op_uuids\":[";
    for (std::size_t i = 0; i < etat.applied_op_uuids.size(); ++i) {
        if (i > 0) fichier += ',';
        ajouterTexteJson(fichier, etat.applied_op_uuids[i]);
    }
    fichier += ']';
    if (etat.comptes_modifies) {
        fichier += ",\"comptes_maj\":";
        ajouterTableau(fichier, etat.comptes);
    }
    if (etat.invitations_modifiees) {
        fichier += ",\"invitations_maj\":";
        ajouterTableau(fichier, etat.invitations);
    }
    fichier += ",\"mutations\":";
    if (texteEnFile) {
        fichier += '[';
        fichier += etat.mutations_compactes.joints();
        fichier += ']';
    } else {
        ajouterTableau(fichier, etat.mutations);
    }
    fichier += ",\"revision\":";
    fichier += std::to_string(etat.revision);
    fichier += ",\"sessions\":";
    ajouterTableau(fichier, etat.sessions);
    fichier += '}';
    return fichier;
}

void appliquerEtatWifi(WifiState& etat, std::string_view texte, std::uint64_t maintenantMs) {
    const json fichier = lireObjetJson(texte);
    if (const auto sessions = fichier.find("sessions"); sessions != fichier.end() && sessions->is_array()) {
        std::vector<json> gardees;
        for (const auto& session : *sessions) {
            const auto expire = entierNonNegatifDe(session, "expire_le_ms");
            if (session.is_object() && !vraiDe(session, "revoquee") && expire && *expire > maintenantMs)
                gardees.push_back(session);
        }
        etat.sessions = std::move(gardees);
    }
    if (const auto ops = fichier.find("applied_op_uuids"); ops != fichier.end() && ops->is_array()) {
        std::vector<std::string> identifiants;
        for (const auto& op : *ops)
            if (op.is_string()) identifiants.push_back(op.get<std::string>());
        etat.applied_op_uuids = std::move(identifiants);
    }
    if (const auto file = fichier.find("mutations");
        etat.mutations.empty() && file != fichier.end() && file->is_array()) {
        for (const auto& mutation : *file)
            if (mutation.is_object()) {
                etat.mutations.push_back(mutation);
                etat.mutations_compactes.push_back(jsonCompact(mutation));
            }
    }
    if (const auto comptes = fichier.find("comptes_maj"); comptes != fichier.end() && comptes->is_array()) {
        etat.comptes = comptes->get<std::vector<json>>();
        etat.comptes_modifies = true;
    }
    if (const auto invitations = fichier.find("invitations_maj");
        invitations != fichier.end() && invitations->is_array()) {
        etat.invitations = invitations->get<std::vector<json>>();
        etat.invitations_modifiees = true;
    }
    if (const auto revision = entierNonNegatifDe(fichier, "revision"); revision && *revision > etat.revision)
        etat.revision = *revision;
}

void sauverEtatWifi(EtatPartage& partage, const LectureEnvironnement& environnement) {
    partage.ecrivain.demander(cheminEtatWifi(partage.etat.identifiant_paquet, environnement));
}

void chargerEtatWifi(WifiState& etat, const LectureEnvironnement& environnement, std::uint64_t maintenantMs) {
    const auto donnees = dossierDonneesLocales(environnement);
    if (!donnees) return;
    std::ifstream entree(fichierALire(cheminSous(*donnees, etat.identifiant_paquet), *donnees), std::ios::binary);
    if (!entree) return;
    const std::string texte{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
    appliquerEtatWifi(etat, texte, maintenantMs);
}

}  // namespace korvel
