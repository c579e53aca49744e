/*
 * Answers the salt, join, login and logout routes from the accounts, invitations and sessions of
 * the shared state. Joining reserves an invitation; a login checks the credentials, stores new
 * ones on first access, consumes the invitation, opens a session and asks for the state file. When
 * an account or invitation changed, the login also hands back an undo closure holding the earlier
 * values. Nothing here takes a lock, so the functions count on their caller holding it.
 */
#include "lan/sessions/identification.hpp"

#include "commun/erreur_systeme.hpp"
#include "commun/texte_utf8.hpp"
#include "cryptographie/cryptographie.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/http/requete_http.hpp"
#include "lan/sessions/sessions.hpp"

namespace korvel {

namespace {

using nlohmann::json;

// Only the stored side is lower-cased here, so the argument must be already. The pointer aims into
// `etat.comptes` and is lost once that list is replaced or grows.
json* compteParIdentifiant(WifiState& etat, std::string_view identifiantMinuscule) {
    for (auto& compte : etat.comptes)
        if (compte.is_object() && enMinuscules(texteDe(compte, "identifiant")) == identifiantMinuscule) return &compte;
    return nullptr;
}

// The keys the salt and join routes share.
json descriptionIdentification(const json& compte) {
    // The password hash is reduced to a yes or no, while the salt leaves as it is.
    return {{"sel_hex", texteDe(compte, "sel_hex")},
            {"a_mot_de_passe", !texteDe(compte, "mot_de_passe_hash_hex").empty()},
            {"premier_acces", vraiDe(compte, "premier_acces")}};
}

// Takes the first part whose key matches. In `a=1&b=x%20y`, looking for `b`, the part `a=1` fails
// and is cut off with its `&`, then `x%20y` goes to `decoderUrl`. Keys are compared undecoded, and
// a missing key reads the same as an empty value.
std::string valeurRequete(std::string_view requete, std::string_view cleCherchee) {
    while (true) {
        const auto esperluette = requete.find('&');
        const std::string_view partie = requete.substr(0, esperluette);
        const auto egal = partie.find('=');
        // Without an `=`, `egal` is `npos` and the `substr` takes the whole part, so a bare key
        // still matches.
        if (partie.substr(0, egal) == cleCherchee)
            return egal == std::string_view::npos ? std::string() : decoderUrl(partie.substr(egal + 1));
        if (esperluette == std::string_view::npos) return {};
        requete.remove_prefix(esperluette + 1);
    }
}

// Typed text is trimmed as well as lower-cased; stored identifiers are only lower-cased when
// compared.
std::string identifiantSaisi(std::string_view texte) {
    return enMinuscules(rognerEspaces(texte));
}

// A missing or non-text value reads as empty.
struct DemandeConnexion {
    std::string identifiant;
    // Read from `pin_hash_hex`: this and the other PIN and password fields carry the hash text
    // sent by the client.
    std::string pin;
    std::string motDePasse;
    std::string codeInvite;
    // This field and the two after it count only on first access, where all three must be filled.
    std::string nouveauSel;
    std::string nouveauPin;
    std::string nouveauMotDePasse;
    std::string libelleAppareil;
};

DemandeConnexion lireDemandeConnexion(const json& corps) {
    // The values follow the order of the fields in the struct. All are strings, so reordering the
    // fields would compile and silently swap values.
    DemandeConnexion demande{
        identifiantSaisi(texteDe(corps, "identifiant")),      std::string(texteDe(corps, "pin_hash_hex")),
        std::string(texteDe(corps, "mot_de_passe_hash_hex")), std::string(rognerEspaces(texteDe(corps, "code_invite"))),
        std::string(texteDe(corps, "nouveau_sel_hex")),       std::string(texteDe(corps, "nouveau_pin_hash_hex")),
        std::string(texteDe(corps, "nouveau_mdp_hash_hex")),  std::string(kLibelleAppareilParDefaut),
    };
    const auto libelle = corps.find("device_label");
    // A label that is missing or not text leaves the default in place; a text one is cut to the
    // allowed length.
    if (libelle != corps.end() && libelle->is_string())
        demande.libelleAppareil = premiersCaracteres(libelle->get<std::string>(), kCaracteresLibelleAppareil);
    return demande;
}

// Nothing when the credentials match, else the refusal's sentence (wrong PIN or password).
const char* verifierIdentifiants(const json& compte, const DemandeConnexion& demande) {
    const std::string_view pinAttendu = texteDe(compte, "pin_hash_hex");
    // The empty PIN is refused first, because an account without a stored PIN hash reads as empty
    // too and could otherwise match it.
    if (demande.pin.empty() || !egauxEnTempsConstant(demande.pin, pinAttendu)) return "Code PIN incorrect.";
    const std::string_view motDePasseAttendu = texteDe(compte, "mot_de_passe_hash_hex");
    // An account without a password hash is checked by PIN alone, whatever password was sent.
    if (!motDePasseAttendu.empty() && !egauxEnTempsConstant(demande.motDePasse, motDePasseAttendu))
        return "Mot de passe incorrect.";
    return nullptr;
}

void changerStatut(WifiState& etat, json& invitation, std::string_view statut) {
    // A second join with a reserved code stops here, so it does not raise the flag again.
    if (texteDe(invitation, "statut") == statut) return;
    invitation["statut"] = statut;
    etat.invitations_modifiees = true;
}

void consommerInvitations(WifiState& etat, std::string_view code) {
    // An invitation whose `code` is missing or not text reads as empty, so an empty code would
    // match it and consume it.
    if (code.empty()) return;
    // The loop does not stop at a match, so duplicates of the code are consumed together. A code
    // that matches nothing is no error for the login.
    for (auto& invitation : etat.invitations)
        if (invitation.is_object() && texteDe(invitation, "code") == code) changerStatut(etat, invitation, "consommee");
}

}  // namespace

ReponseHttp reponseSel(const WifiState& etat, std::string_view requete) {
    const std::string identifiant = identifiantSaisi(valeurRequete(requete, "identifiant"));
    for (const auto& compte : etat.comptes) {
        if (!compte.is_object() || enMinuscules(texteDe(compte, "identifiant")) != identifiant) continue;
        // Comes before the description is built, so the salt of an inactive account is not given
        // out.
        if (!compteActif(compte)) return reponseErreur(403, "Ce compte a été révoqué par le Propriétaire.");
        json reponse = descriptionIdentification(compte);
        reponse["ok"] = true;
        return reponseJson(200, reponse);
    }
    return reponseErreur(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
}

// Needs only the code and opens no session: it gives the device the salt and flags for the login
// that follows. `reservee` is not among the refused statuses, so the same code can join again
// until it is consumed, cancelled or out of time.
ReponseHttp reponseRejoindre(WifiState& etat, const json& corps, std::uint64_t maintenantMs) {
    const std::string code(rognerEspaces(texteDe(corps, "code")));
    json* invitation = nullptr;
    for (auto& candidate : etat.invitations) {
        // `find` on a value that is not an object gives `end()`, so malformed entries are passed
        // over without a test of their own.
        const auto codeInvitation = candidate.find("code");
        if (codeInvitation != candidate.end() && codeInvitation->is_string() && *codeInvitation == code) {
            invitation = &candidate;
            break;
        }
    }
    if (!invitation) return reponseErreur(404, "Code d'invitation introuvable sur l'appareil maître.");
    // This view may point into the invitation, so it is used up before `changerStatut` replaces
    // that text.
    const std::string_view statut = texteDe(*invitation, "statut");
    if (statut == "consommee") return reponseErreur(400, "Cette invitation a déjà été utilisée.");
    if (statut == "annulee") return reponseErreur(400, "Cette invitation a été annulée.");
    const auto expire = entierNonNegatifDe(*invitation, "expire_le_ms");
    // A missing or zero limit means no expiry. The limit itself still passes: with 1000, a join at
    // 1000 is accepted and one at 1001 refused. An invitation already marked `expiree` is refused
    // here too, by its date.
    if (expire && *expire > 0 && *expire < maintenantMs) {
        // Only a real change of status is news for the main device: the flag keeps snapshots from
        // replacing the invitations, so setting it at every late join would let anyone block them.
        changerStatut(etat, *invitation, "expiree");
        return reponseErreur(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
    }

    const std::string_view collaborateurId = texteDe(*invitation, "collaborateur_id");
    const std::string identifiant = enMinuscules(texteDe(*invitation, "identifiant"));
    const json* compte = nullptr;
    for (const auto& candidat : etat.comptes) {
        if (!candidat.is_object()) continue;
        const auto id = candidat.find("id");
        const bool memeId = id != candidat.end() && id->is_string() && *id == collaborateurId;
        // Either match is enough and the first account in the list wins, so an earlier match by
        // identifier goes before a later one by id.
        if (memeId || enMinuscules(texteDe(candidat, "identifiant")) == identifiant) {
            compte = &candidat;
            break;
        }
    }
    if (!compte) return reponseErreur(404, "Compte collaborateur associé introuvable.");
    if (!compteActif(*compte)) return reponseErreur(403, "Ce compte collaborateur a été révoqué.");

    // Reserved only once the account is found and active, so a join refused because of its account
    // leaves the status alone.
    changerStatut(etat, *invitation, "reservee");
    json reponse = descriptionIdentification(*compte);
    reponse["ok"] = true;
    reponse["identifiant"] = texteDe(*compte, "identifiant");
    reponse["nom_complet"] = texteDe(*compte, "nom_complet");
    reponse["role"] = roleDuCompte(*compte);
    return reponseJson(200, reponse);
}

ReponseHttp refusConnexionNonEcrite(std::string_view raison) {
    return reponseErreur(
        503, avecTexteSysteme("Connexion non enregistrée : l'appareil principal n'a pas pu l'écrire sur son disque :",
                              raison));
}

ReponseHttp reponseConnexion(EtatPartage& partage, const json& corps, std::string_view adresseClient,
                             std::uint64_t maintenantMs, const ServicesSysteme& services, Annulation& annulation) {
    // The refusals below all come before the first change to accounts, invitations or sessions, so
    // they have nothing to take back; only the throttle may have moved.
    WifiState& etat = partage.etat;
    const DemandeConnexion demande = lireDemandeConnexion(corps);
    json* compte = compteParIdentifiant(etat, demande.identifiant);
    if (!compte) return reponseErreur(401, "Identifiant introuvable sur l'appareil maître.");
    if (!compteActif(*compte)) return reponseErreur(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");

    // The throttle is keyed by the account's own name, so that only real accounts are tracked; the
    // address only tells the account's usual devices, which keep a reserve of their own.
    const std::string adresse(adresseClient);
    // The attempt is taken before the credentials are read, so a blocked account refuses even the
    // right PIN.
    if (const auto attente = partage.frein.prendreEssai(demande.identifiant, adresse, maintenantMs); attente > 0)
        return reponseErreur(401, messageBlocage(attente));
    if (const char* refus = verifierIdentifiants(*compte, demande)) return reponseErreur(401, refus);
    partage.frein.noterReussite(demande.identifiant, adresse);

    // What this login changes for the main device is on disk before the answer (see below).
    const json compteAvant = *compte;
    const std::vector<json> invitationsAvant = etat.invitations;
    const bool comptesModifiesAvant = etat.comptes_modifies;
    const bool invitationsModifieesAvant = etat.invitations_modifiees;
    if (vraiDe(*compte, "premier_acces")) {
        // The three values are tested together before any is stored, so the salt is not replaced
        // without the hashes that go with it.
        if (demande.nouveauSel.empty() || demande.nouveauPin.empty() || demande.nouveauMotDePasse.empty())
            return reponseErreur(400,
                                 "Premier accès : vous devez définir votre nouveau mot de passe personnel "
                                 "(6+ caractères) et votre nouveau PIN à 6 chiffres.");
        (*compte)["sel_hex"] = demande.nouveauSel;
        (*compte)["pin_hash_hex"] = demande.nouveauPin;
        (*compte)["mot_de_passe_hash_hex"] = demande.nouveauMotDePasse;
        (*compte)["premier_acces"] = false;
        etat.comptes_modifies = true;
    }
    consommerInvitations(etat, demande.codeInvite);
    // Contents are compared, not the flags: those may already be true from an earlier change that
    // the main device has not pulled.
    const bool changeLesComptes = *compte != compteAvant || etat.invitations != invitationsAvant;

    // Room is made before the new session is added, so this login cannot end its own session.
    std::vector<json> sessionsTerminees = elaguerSessions(etat, texteDe(*compte, "id"), maintenantMs);
    json session = nouvelleSession(*compte, demande.libelleAppareil, nouveauJeton(services.aleatoire), maintenantMs);
    // Copied before the session is moved into the list, because the undo and the answer both need
    // the token.
    std::string jeton(texteDe(session, "token"));
    etat.sessions.push_back(std::move(session));
    sauverEtatWifi(partage, services.environnement);
    // A new PIN or a used invitation answered 200 survives a crash before the main device's pull,
    // or the login is refused and nothing of it is kept: the phone would otherwise hold a PIN that
    // the account no longer knows, or an invitation could be used twice. Snapshots, which replace
    // the accounts, and other logins wait while the write is under way.
    if (changeLesComptes)
        annulation = [&etat, place = static_cast<std::size_t>(compte - etat.comptes.data()), compteAvant,
                      invitationsAvant, comptesModifiesAvant, invitationsModifieesAvant, jeton,
                      sessionsTerminees = std::move(sessionsTerminees)] {
            // The account is put back by position, which holds only while the list of accounts is
            // neither replaced nor reordered.
            etat.comptes[place] = compteAvant;
            etat.invitations = invitationsAvant;
            // The earlier flag may be true, so it is restored rather than cleared; otherwise
            // changes still waiting for a pull would be lost from sight.
            etat.comptes_modifies = comptesModifiesAvant;
            etat.invitations_modifiees = invitationsModifieesAvant;
            // Found by token, as the list may have shifted since the session was added.
            std::erase_if(etat.sessions, [&](const json& session) { return texteDe(session, "token") == jeton; });
            rouvrirSessions(etat, sessionsTerminees);
        };
    // The closure has its own copy of the token, so this one can be moved. The account is read
    // after the changes, so a first access is answered with `premier_acces` false.
    return reponseJson(200, {{"ok", true},
                             {"token", std::move(jeton)},
                             {"compte", comptePublic(*compte)},
                             {"structure", etat.structure},
                             {"revision", etat.revision}});
}

ReponseHttp reponseDeconnexion(EtatPartage& partage, std::string_view jeton, std::uint64_t maintenantMs,
                               const LectureEnvironnement& environnement) {
    // An unknown or empty token ends nothing and still gets the same answer, so the client cannot
    // tell the cases apart.
    revoquerSessionsDuJeton(partage.etat, jeton, maintenantMs);
    sauverEtatWifi(partage, environnement);
    return reponseJson(200, {{"ok", true}});
}

}  // namespace korvel
