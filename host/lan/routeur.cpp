#include "lan/routeur.hpp"

#include <array>
#include <mutex>
#include <variant>

#include "lan/echanges/mutation.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/http/fichiers_interface.hpp"
#include "lan/http/origine_requete.hpp"
#include "lan/sessions/identification.hpp"
#include "lan/sessions/sessions.hpp"

namespace korvel {

namespace {

using nlohmann::json;

constexpr std::string_view kCheminRejoindre = "/api/wifi/rejoindre";
constexpr std::string_view kCheminMutation = "/api/wifi/mutate";
constexpr std::string_view kCheminDeconnexion = "/api/wifi/logout";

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

// What a route handler receives besides the state: the request, its body already parsed (the empty
// object for a GET), the time read once for the whole request, and where a change that must reach
// the state file before its answer says how to take it back.
struct Appel {
    const RequeteHttp& requete;
    const json& corps;
    std::uint64_t maintenant;
    Annulation& annulation;
};

// Every JSON route reads or changes the shared state, so each runs with the state's lock held. A
// snapshot's reading is answered after the lock is released: its account's text is made then.
using Traitement = std::variant<ReponseHttp, LectureSnapshot>;
using TraitementRoute = Traitement (*)(const Appel&, EtatPartage&, const ServicesSysteme&);

ReponseHttp horsVerrou(Traitement traitement) {
    if (auto* lecture = std::get_if<LectureSnapshot>(&traitement)) return reponseSnapshot(std::move(*lecture));
    return std::move(std::get<ReponseHttp>(traitement));
}

struct RouteJson {
    std::string_view methode;
    std::string_view chemin;
    TraitementRoute traiter;
    // The answer of a change taken back because the state file could not be written.
    ReponseHttp (*refusNonEcrit)(std::string_view raison) = nullptr;
};

constexpr std::array<RouteJson, 7> kRoutesJson{{
    {"GET", "/api/wifi/info",
     [](const Appel&, EtatPartage& partage, const ServicesSysteme&) -> Traitement {
         return reponseInformation(partage.etat);
     }},
    {"GET", "/api/wifi/salt",
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme&) -> Traitement {
         return reponseSel(partage.etat, appel.requete.requete);
     }},
    {"GET", "/api/wifi/snapshot",
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme& services) -> Traitement {
         return lireSnapshot(partage, appel.requete.jeton, appel.maintenant, services.environnement);
     }},
    {"POST", kCheminRejoindre,
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme&) -> Traitement {
         auto reponse = reponseRejoindre(partage.etat, appel.corps, appel.maintenant);
         if (reponse.code != 200) partage.freinRejoindre.noterEchec(appel.requete.adresseClient, appel.maintenant);
         return reponse;
     }},
    {"POST", "/api/wifi/login",
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme& services) -> Traitement {
         return reponseConnexion(partage, appel.corps, appel.requete.adresseClient, appel.maintenant, services,
                                 appel.annulation);
     },
     refusConnexionNonEcrite},
    {"POST", kCheminDeconnexion,
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme& services) -> Traitement {
         return reponseDeconnexion(partage, appel.requete.jeton, appel.maintenant, services.environnement);
     }},
    {"POST", kCheminMutation,
     [](const Appel& appel, EtatPartage& partage, const ServicesSysteme& services) -> Traitement {
         return traiterMutation(partage, appel.requete.jeton, appel.corps, appel.maintenant, services.environnement,
                                appel.annulation);
     },
     refusMutationNonEcrite},
}};

// A route holds the state's lock for a microsecond or two: trying again for a little while costs far
// less than being put to sleep and woken, which the loop threads would otherwise do in turn, at
// every few requests, under a load of kept-alive connections.
constexpr int kEssaisVerrouAvantSommeil = 64;

void prendreSansDormir(std::unique_lock<std::mutex>& verrou) {
    for (int essai = 0; essai < kEssaisVerrouAvantSommeil; ++essai) {
        if (verrou.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    verrou.lock();
}

const RouteJson* routeDe(const RequeteHttp& requete) {
    for (const RouteJson& route : kRoutesJson)
        if (requete.methode == route.methode && requete.chemin == route.chemin) return &route;
    return nullptr;
}

// A change handed to the state's writer, from its parsed body to its answer.
class ChangementRoute {
public:
    // Parsed before the lock: a large body must not hold up the other devices.
    ChangementRoute(const RouteJson& route, const RequeteHttp& requete, EtatPartage& partage,
                    const ServicesSysteme& services)
        : route_(route), corps_(lireObjetCorps(requete.corps)) {
        changement.octets = requete.corps.size();
        // The time is read when the change is applied, so that the changes' times follow their order.
        changement.appliquer = [this, &requete, &partage, &services] {
            const Appel appel{requete, corps_, services.horloge(), changement.annuler};
            traitement_ = route_.traiter(appel, partage, services);
        };
    }
    ChangementRoute(const ChangementRoute&) = delete;
    ChangementRoute& operator=(const ChangementRoute&) = delete;

    // Once the change's group is settled.
    ReponseHttp reponse() {
        if (changement.exception) return reponseTexte(500, "Internal Server Error");
        if (changement.echecEcriture && route_.refusNonEcrit) return route_.refusNonEcrit(*changement.echecEcriture);
        return horsVerrou(std::move(traitement_));
    }

    ChangementConsigne changement;

private:
    const RouteJson& route_;
    const json corps_;
    Traitement traitement_;
};

// A read runs under the lock at once. A POST is a change handed to the state's writer: while a
// write is under way it waits, then is applied with the others that waited, in their order, and
// answered once their one write is done.
ReponseHttp traiterRoute(const RouteJson& route, const RequeteHttp& requete, EtatPartage& partage,
                         const ServicesSysteme& services) {
    if (route.methode != "POST") {
        static const json kSansCorps = json::object();
        // A read changes nothing that would have to be taken back.
        Annulation sansEffet;
        const Appel appel{requete, kSansCorps, services.horloge(), sansEffet};
        std::unique_lock verrou(partage.verrou, std::defer_lock);
        prendreSansDormir(verrou);
        Traitement traitement = route.traiter(appel, partage, services);
        verrou.unlock();
        return horsVerrou(std::move(traitement));
    }
    ChangementRoute changement(route, requete, partage, services);
    partage.ecrivain.appliquerPuisEcrire(changement.changement);
    return changement.reponse();
}

}  // namespace

std::optional<ReponseHttp> refusAvantCorps(const RequeteHttp& requete, EtatPartage& partage,
                                           const ServicesSysteme& services) {
    const RouteJson* route = routeDe(requete);
    // A logout reads no body and ends only the caller's own session (its token comes in a header no
    // other site's page can send): it needs no JSON type, so that it always ends the session.
    const bool exigeJson = route && route->methode == "POST" && route->chemin != kCheminDeconnexion;
    if (auto refus = refusOrigine(requete, exigeJson, services.nomMachine())) return refus;
    if (requete.methode != "POST") return std::nullopt;
    if (requete.chemin == kCheminMutation) {
        // Without a valid session the body is never read.
        std::lock_guard verrou(partage.verrou);
        auto verification =
            verifierSessionPourRoute(partage, requete.jeton, services.horloge(), services.environnement);
        if (auto* refus = std::get_if<ReponseHttp>(&verification)) return std::move(*refus);
    } else if (requete.chemin == kCheminRejoindre) {
        std::lock_guard verrou(partage.verrou);
        if (const auto attente = partage.freinRejoindre.attenteRestanteMs(requete.adresseClient, services.horloge()))
            return reponseErreur(429, messageBlocageRejoindre(attente));
    }
    return std::nullopt;
}

ReponseHttp routerRequete(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services) {
    auto refus = refusAvantCorps(requete, partage, services);
    ReponseHttp reponse;
    if (refus)
        reponse = std::move(*refus);
    else if (requete.methode == "OPTIONS")
        reponse = reponseTexte(204, "");
    else if (const RouteJson* route = routeDe(requete))
        reponse = traiterRoute(*route, requete, partage, services);
    // Any other GET, and every HEAD (API paths included, body included), asks for the interface's files.
    else if (requete.methode == "GET" || requete.methode == "HEAD")
        reponse = servirFichierInterface(requete.chemin, services.chercherActif);
    else
        reponse = reponseTexte(405, "Method Not Allowed");
    // The state file prepared under the lock is written once the lock is released.
    partage.ecrivain.ecrire();
    return reponse;
}

void routerRequeteDifferee(const RequeteHttp& requete, EtatPartage& partage, const ServicesSysteme& services,
                           RepondreRequete repondre) {
    const RouteJson* route = routeDe(requete);
    if (!route || route->methode != "POST") return repondre(routerRequete(requete, partage, services));
    if (auto refus = refusAvantCorps(requete, partage, services)) {
        partage.ecrivain.ecrire();
        return repondre(std::move(*refus));
    }
    auto enCours = std::make_shared<ChangementRoute>(*route, requete, partage, services);
    // The writer lets the suite go once called, and with it the change.
    enCours->changement.suite = [enCours, repondre] { repondre(enCours->reponse()); };
    if (partage.ecrivain.appliquerPuisRappeler(enCours->changement)) return;
    enCours->changement.suite = nullptr;
    partage.ecrivain.appliquerPuisEcrire(enCours->changement);
    repondre(enCours->reponse());
}

}  // namespace korvel
