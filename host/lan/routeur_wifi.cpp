/*
 * Answers one HTTP request through chains of comparisons on method and path. What the headers
 * alone can settle is tested first; then a GET goes to the state's JSON answers or the interface's
 * files, and a POST to one of four handlers that work on the shared state. Each branch that
 * touches that state takes the lock for itself and lets it go on return. The writer then runs in
 * routerRequete, on the refused path as well as the normal one.
 */
#include "lan/routeur_wifi.hpp"

#include <mutex>

#include "lan/fichier_etat_wifi.hpp"
#include "lan/http/fichiers_interface.hpp"
#include "lan/http/origine_requete.hpp"
#include "lan/identification_wifi.hpp"
#include "lan/mutation_wifi.hpp"
#include "lan/sessions_wifi.hpp"
#include "lan/snapshot_wifi.hpp"
#include "lan/valeurs_json.hpp"

namespace korvel {

namespace {

using nlohmann::json;

constexpr std::string_view kCheminRejoindre = "/api/wifi/rejoindre";
constexpr std::string_view kCheminMutation = "/api/wifi/mutate";

// This list decides twice: refusAvantCorps applies its POST rules only to these paths, and
// routerPost answers 405 to the others. A new POST route needs an entry here and a branch in
// routerPost.
bool cheminPost(std::string_view chemin) {
    return chemin == kCheminRejoindre || chemin == "/api/wifi/login" || chemin == "/api/wifi/logout" ||
           chemin == kCheminMutation;
}

ReponseHttp reponseInformation(const WifiState& etat) {
    const auto nom = etat.structure.find("nomOrganisme");
    // The iterator is dereferenced only once the object, the key and the string type are
    // confirmed; a structure without the name, or with a number in its place, gets the default
    // name.
    const bool nomTexte = etat.structure.is_object() && nom != etat.structure.end() && nom->is_string();
    return reponseJson(200, {{"ok", true},
                             {"mode_principal", true},
                             {"app_nom", etat.app_nom},
                             {"app_version", etat.app_version},
                             {"structure_nom", nomTexte ? *nom : json(kNomOrganismeParDefaut)},
                             {"revision", etat.revision}});
}

ReponseHttp routerGet(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    if (requete.chemin == "/api/wifi/info") {
        std::lock_guard verrou(partage.verrou);
        return reponseInformation(partage.etat);
    }
    if (requete.chemin == "/api/wifi/salt") {
        std::lock_guard verrou(partage.verrou);
        return reponseSel(partage.etat, requete.requete);
    }
    if (requete.chemin == "/api/wifi/snapshot") {
        std::lock_guard verrou(partage.verrou);
        return reponseLectureSnapshot(partage, requete.jeton, services.horloge(), services.environnement);
    }
    // Reached without the lock, so serving a file does not hold up requests on the state. An
    // unknown API path asked for with GET ends here too.
    return servirFichierInterface(requete.chemin, services.chercherActif);
}

ReponseHttp routerPost(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    const std::string& chemin = requete.chemin;
    if (!cheminPost(chemin)) return reponseTexte(405, "Method Not Allowed");
    // Parsed before the lock: a large body must not hold up the other devices.
    const json corps = lireObjetJson(requete.corps);
    // One reading serves both the handler and the brake, so a failed join is recorded at the same
    // time it was judged by.
    const std::uint64_t maintenant = services.horloge();
    std::lock_guard verrou(partage.verrou);
    if (chemin == kCheminRejoindre) {
        auto reponse = reponseRejoindre(partage.etat, corps, maintenant);
        if (reponse.code != 200) partage.freinRejoindre.noterEchec(requete.adresseClient, maintenant);
        return reponse;
    }
    if (chemin == "/api/wifi/login")
        return reponseConnexion(partage, corps, requete.adresseClient, maintenant, services);
    if (chemin == "/api/wifi/logout")
        return reponseDeconnexion(partage, requete.jeton, maintenant, services.environnement);
    // Only kCheminMutation is left, thanks to the cheminPost test at the top; a path added to that
    // list without its own branch here would run as a mutation.
    return traiterMutation(partage, requete.jeton, corps, maintenant, services.environnement);
}

}  // namespace

std::optional<ReponseHttp> refusAvantCorps(const RequeteHttp& requete, EtatPartage& partage,
                                           const ServicesSysteme& services) {
    const bool post = requete.methode == "POST" && cheminPost(requete.chemin);
    if (auto refus = refusOrigine(requete, post)) return refus;
    if (!post) return std::nullopt;
    if (requete.chemin == kCheminMutation) {
        // Without a valid session the body is never read.
        std::lock_guard verrou(partage.verrou);
        const auto verification = verifierSession(partage.etat, requete.jeton, services.horloge());
        if (const auto* refus = std::get_if<RefusRoute>(&verification)) {
            // A refusal that reports an ended session also has the state saved, still under the
            // lock; ecrire() follows in routerRequete once this block has released it.
            if (refus->sessionTerminee) sauverEtatWifi(partage, services.environnement);
            return reponseErreur(refus->code, refus->erreur);
        }
    } else if (requete.chemin == kCheminRejoindre) {
        std::lock_guard verrou(partage.verrou);
        if (const auto attente = partage.freinRejoindre.attenteRestanteMs(requete.adresseClient, services.horloge()))
            return reponseErreur(429, messageBlocageRejoindre(attente));
    }
    return std::nullopt;
}

ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    if (auto refus = refusAvantCorps(requete, partage, services)) {
        // This exit needs its own call, since the refusal may just have saved an ended session and
        // the call at the end of the function is not reached.
        partage.ecrivain.ecrire();
        return std::move(*refus);
    }
    ReponseHttp reponse;
    if (requete.methode == "OPTIONS")
        reponse = reponseTexte(204, "");
    else if (requete.methode == "GET")
        reponse = routerGet(requete, partage, services);
    // HEAD is answered like a GET of the interface's files, body included, even on API paths.
    else if (requete.methode == "HEAD")
        reponse = servirFichierInterface(requete.chemin, services.chercherActif);
    else if (requete.methode == "POST")
        reponse = routerPost(requete, partage, services);
    else
        reponse = reponseTexte(405, "Method Not Allowed");
    // The state file prepared under the lock is written once the lock is released.
    partage.ecrivain.ecrire();
    return reponse;
}

}  // namespace korvel
