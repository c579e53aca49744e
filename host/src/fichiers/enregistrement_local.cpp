/*
 * Turns a page's save request into a file on disk: both names are cleaned, the content is decoded,
 * the target folder is chosen and created, and the bytes replace any file of that name. The order
 * matters, since a refusal at one step prevents the later ones. Opening comes last and cannot
 * change the answer.
 */
#include "fichiers/enregistrement_local.hpp"

#include "commun/erreur_systeme.hpp"
#include "fichiers/base64_souple.hpp"
#include "fichiers/ecriture_atomique.hpp"
#include "fichiers/nom_propre.hpp"
#include "fichiers/ouverture_externe.hpp"

namespace korvel {

namespace {

// The answer is a full path even when the environment names a relative folder.
std::filesystem::path absolu(const std::filesystem::path& chemin) {
    // The error_code form does not throw for a path that cannot be resolved; the path is then used
    // as given.
    std::error_code erreur;
    auto complet = std::filesystem::absolute(chemin, erreur);
    return erreur ? chemin : complet;
}

}  // namespace

std::filesystem::path dossierCibleEnregistrement(const LectureEnvironnement& env, const DossierConnu& documents) {
    if (const auto connu = documents()) return *connu;
    if (const auto utilisateur = dossierUtilisateur(env)) return *utilisateur / kSousDossierDocuments;
    // No "Documents" is added here, unlike under the user's folder.
    if (const auto donneesLocales = dossierDonneesLocales(env)) return *donneesLocales;
    return dossierTemporaire(env);
}

Resultat<std::filesystem::path> enregistrerFichierLocal(const DemandeEnregistrement& demande,
                                                        const LectureEnvironnement& env, const DossierConnu& documents,
                                                        const LanceurProcessus& lanceur) {
    // Cleaning comes before any path is built, so neither name can bring in a separator or "..".
    const std::string dossierApp = nettoyerNom(demande.dossierApp, kDossierAppParDefaut);
    const std::string nomFichier = nettoyerNom(demande.nomFichier, kNomFichierParDefaut);
    // Decoding before the folder is created means that invalid content leaves nothing behind, not
    // even an empty folder.
    auto octets = decoderBase64Souple(demande.contenuBase64);
    if (!octets) return refuser(octets.message());

    const std::filesystem::path dossier = absolu(dossierCibleEnregistrement(env, documents) / cheminUtf8(dossierApp));
    std::error_code erreur;
    // A folder that already exists is not an error, so repeated saves pass.
    std::filesystem::create_directories(dossier, erreur);
    if (erreur) return refuser(avecTexteSysteme(kMessageCreationDossierImpossible, erreur.message()));

    const std::filesystem::path chemin = dossier / cheminUtf8(nomFichier);
    // A true value means failure here, the reverse of the Resultat test above.
    if (const auto echec = remplacerFichier(chemin, octets.valeur()))
        return refuser(avecTexteSysteme(kMessageEcritureImpossible, echec.texte()));

    // The file is saved either way; a missing opener only means the user opens it by hand.
    if (demande.ouvrirApres) static_cast<void>(lanceur(commandeOuverture(texteUtf8(chemin))));
    return chemin;
}

}  // namespace korvel
