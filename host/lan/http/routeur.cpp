/*
 * Answers one parsed request: seven pairs of method and path lead to the session, snapshot and
 * mutation functions, and what matches none of them falls through to the interface's files or to a
 * 405. The table's lambdas bring those functions to one signature, each picking what it needs from
 * the request, the shared state and the services. Table handlers run under the state's lock;
 * OPTIONS, files and the 405 are answered without it.
 */
#include "lan/http/routeur.hpp"

#include <array>
#include <mutex>

#include "lan/echanges/mutation.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/http/fichiers_interface.hpp"
#include "lan/sessions/identification.hpp"

namespace korvel {

namespace {

using nlohmann::json;

ReponseHttp reponseInformation(const WifiState& etat) {
    // On a JSON value that is not an object, `find` gives `end()`, so `nom` is dereferenced only
    // once an entry is known to exist. A missing name or a number such as 12 gives "Mon
    // Entreprise"; an empty string is still text and is sent as it is.
    const auto nom = etat.structure.find("nomOrganisme");
    const bool nomTexte = etat.structure.is_object() && nom != etat.structure.end() && nom->is_string();
    return reponseJson(200, {{"ok", true},
                             {"mode_principal", true},
                             {"app_nom", etat.app_nom},
                             {"app_version", etat.app_version},
                             {"structure_nom", nomTexte ? *nom : json(kNomOrganismeParDefaut)},
                             {"revision", etat.revision}});
}

// Every JSON route reads or changes the shared state, so each runs with the state's lock held.
using TraitementRoute = ReponseHttp (*)(const RequeteHttp&, EtatPartage&, const ServicesSysteme&);

struct RouteJson {
    std::string_view methode;
    std::string_view chemin;
    TraitementRoute traiter;
};

// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// The array size must follow the rows: a larger one would leave a row with a null handler.
constexpr std::array<RouteJson, 7> kRoutesJson{{
    {"GET", "/api/wifi/info",
     [](const RequeteHttp&, EtatPartage& partage, const ServicesSysteme&) { return reponseInformation(partage.etat); }},
    {"GET", "/api/wifi/salt",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme&) {
         return reponseSel(partage.etat, requete.requete);
     }},
    {"GET", "/api/wifi/snapshot",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
         return reponseLectureSnapshot(partage, requete.jeton, services.horloge());
     }},
    {"POST", "/api/wifi/rejoindre",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
         return reponseRejoindre(partage.etat, requete.corps, services.horloge());
     }},
    {"POST", "/api/wifi/login",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
         return reponseConnexion(partage, requete.corps, services.horloge(), services);
     }},
    {"POST", "/api/wifi/logout",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
         return reponseDeconnexion(partage.etat, requete.jeton, services.environnement);
     }},
    {"POST", "/api/wifi/mutate",
     [](const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
         return traiterMutation(partage.etat, requete.jeton, requete.corps, services.horloge(), services.environnement);
     }},
}};

}  // namespace

ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    if (requete.methode == "OPTIONS") return reponseTexte(204, "");
    for (const RouteJson& route : kRoutesJson) {
        if (requete.methode == route.methode && requete.chemin == route.chemin) {
            // Held until the returned answer is built, so a handler must not take this lock again.
            std::lock_guard verrou(partage.verrou);
            return route.traiter(requete, partage, services);
        }
    }
    // Any other GET, and every HEAD (API paths included, body included), asks for the interface's files.
    if (requete.methode == "GET" || requete.methode == "HEAD") {
        return servirFichierInterface(requete.chemin, services.chercherActif);
    }
    // Reached by a POST to an unknown path, for example; a GET of "/api/wifi/login" has already
    // gone to the files.
    return reponseTexte(405, "Method Not Allowed");
}

}  // namespace korvel
