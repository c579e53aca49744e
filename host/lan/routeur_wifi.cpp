#include "lan/routeur_wifi.hpp"

#include <mutex>

#include "lan/http/fichiers_interface.hpp"
#include "lan/identification_wifi.hpp"
#include "lan/mutation_wifi.hpp"
#include "lan/snapshot_wifi.hpp"
#include "lan/valeurs_json.hpp"

namespace korvel {

namespace {

using nlohmann::json;

ReponseHttp reponseInformation(const WifiState& etat) {
    const auto nom = etat.structure.find("nomOrganisme");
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
        return reponseLectureSnapshot(partage, requete.jeton, services.horloge());
    }
    return servirFichierInterface(requete.chemin, services.chercherActif);
}

ReponseHttp routerPost(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    const std::string& chemin = requete.chemin;
    if (chemin == "/api/wifi/rejoindre") {
        std::lock_guard verrou(partage.verrou);
        return reponseRejoindre(partage.etat, requete.corps, services.horloge());
    }
    if (chemin == "/api/wifi/login") {
        std::lock_guard verrou(partage.verrou);
        return reponseConnexion(partage, requete.corps, services.horloge(), services);
    }
    if (chemin == "/api/wifi/logout") {
        std::lock_guard verrou(partage.verrou);
        return reponseDeconnexion(partage.etat, requete.jeton, services.environnement);
    }
    if (chemin == "/api/wifi/mutate") {
        std::lock_guard verrou(partage.verrou);
        return traiterMutation(partage.etat, requete.jeton, requete.corps, services.horloge(), services.environnement);
    }
    return reponseTexte(405, "Method Not Allowed");
}

}  // namespace

ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    if (requete.methode == "OPTIONS") return reponseTexte(204, "");
    if (requete.methode == "GET") return routerGet(requete, partage, services);
    // HEAD is answered like a GET of the interface's files, body included, even on API paths.
    if (requete.methode == "HEAD") return servirFichierInterface(requete.chemin, services.chercherActif);
    if (requete.methode == "POST") return routerPost(requete, partage, services);
    return reponseTexte(405, "Method Not Allowed");
}

}  // namespace korvel
