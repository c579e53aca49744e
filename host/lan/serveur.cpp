#include "lan/serveur.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <system_error>
#include <thread>

#include "commun/json_compact.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/http/connexion.hpp"
#include "lan/sessions/sessions.hpp"
#include "lan/systeme/adresse_locale.hpp"
#include "lan/systeme/reserve_fils.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

namespace {

constexpr std::uint16_t kPortMax = 65535;

Resultat<Socket> ouvrirPremierPortLibre(std::uint16_t premier) {
    const unsigned dernier = std::min<unsigned>(premier + kPortsEssayes - 1u, kPortMax);
    for (unsigned port = premier; port <= dernier; ++port) {
        auto ecouteur = ouvrirEcouteurTcp(static_cast<std::uint16_t>(port));
        if (ecouteur) return ecouteur;
    }
    auto choisiParLeSysteme = ouvrirEcouteurTcp(0);
    if (!choisiParLeSysteme)
        return refuser("Impossible d'ouvrir le port Wi-Fi local : " + choisiParLeSysteme.message());
    return choisiParLeSysteme;
}

// The listener, shared by the accept loop and the connection threads. A thread that has answered
// takes the next waiting connection itself when there is one: a thread that only looks, without
// sleeping, costs no wake-up. Accepting needs the lock shared only (a non-blocking accept on one
// listener from several threads is sound), so that threads that have answered do not queue for it
// behind each other. The accept loop closes it as it ends, holding it alone, so that no thread
// accepts on a closed or reused descriptor and the port is free again as soon as the loop has been
// joined.
struct EcouteurPartage {
    std::shared_mutex verrou;
    Socket socket;
};

// The place is declared last so that it is left before the socket closes: a client that reconnects
// as soon as it sees the close finds it free, and a stop never touches a closed descriptor.
struct ConnexionPlacee {
    Socket connexion;
    std::string adresse;
    PlaceConnexion place;
};

struct ContexteConnexions {
    std::shared_ptr<EtatPartage> partage;
    std::shared_ptr<const ServicesSysteme> services;
    std::shared_ptr<SuiviConnexions> suivi;
    std::shared_ptr<EcouteurPartage> ecouteur;
    std::shared_ptr<ReserveFils<ConnexionPlacee>> reserve;
};

std::optional<ConnexionPlacee> placer(Acceptation acceptation, SuiviConnexions& suivi) {
    auto place = suivi.reserver(acceptation.adresse, acceptation.connexion.descripteur());
    if (!place) return std::nullopt;  // the socket closes here, unanswered
    return ConnexionPlacee{std::move(acceptation.connexion), std::move(acceptation.adresse), std::move(*place)};
}

// The place is taken under the listener's lock: once the accept loop has closed the listener, no
// thread can still be about to add a connection that the stop did not see.
std::optional<ConnexionPlacee> reprendreEnAttente(const ContexteConnexions& contexte) {
    std::shared_lock verrou(contexte.ecouteur->verrou);
    if (!contexte.ecouteur->socket.valide()) return std::nullopt;
    auto acceptation = accepterConnexion(contexte.ecouteur->socket);
    if (acceptation.etat != EtatAcceptation::Acceptee) return std::nullopt;
    return placer(std::move(acceptation), *contexte.suivi);
}

TraceConnexion servirUne(ConnexionPlacee placee, const ContexteConnexions& contexte) {
    return traiterConnexion(placee.connexion, placee.adresse, *contexte.partage, *contexte.services, *contexte.suivi);
}

// After an answer: a connection waiting on the listener, else one the accept loop hands over while
// this thread waits in the reserve. A thread that has read a large body ends instead of waiting:
// its end gives the memory it kept back to the allocator's common stock, where the next thread
// started finds it, so that a flood of large bodies does not leave every waiting thread holding
// some.
std::optional<ConnexionPlacee> prochaine(const ContexteConnexions& contexte, TraceConnexion trace) {
    if (auto enAttente = reprendreEnAttente(contexte)) return enAttente;
    if (trace == TraceConnexion::GrosCorps) return std::nullopt;
    return contexte.reserve->attendre(contexte.services->delais.reserve);
}

void servir(ConnexionPlacee premiere, const ContexteConnexions& contexte) {
    TraceConnexion trace = servirUne(std::move(premiere), contexte);
    while (auto suivante = prochaine(contexte, trace)) trace = servirUne(std::move(*suivante), contexte);
}

// A waiting thread takes the connection when there is one; otherwise a thread is started for it.
// False when no thread can be started.
bool confierConnexion(ConnexionPlacee placee, const ContexteConnexions& contexte) {
    auto rendue = contexte.reserve->confier(std::move(placee));
    if (!rendue) return true;
    try {
        std::thread([placee = std::move(*rendue), contexte, fil = FilConnexion(contexte.suivi)]() mutable {
            servir(std::move(placee), contexte);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The listener is waited on with a bounded poll rather than a blocking accept, so that a stop takes
// effect within one wait without anything to wake.
void boucleAcceptation(const ContexteConnexions& contexte, std::atomic<bool>& actif) {
    const Socket& ecouteur = contexte.ecouteur->socket;
    while (actif.load()) {
        if (!attendreConnexion(ecouteur, kAttenteAcceptation)) continue;
        // Every connection waiting is taken at once, rather than one per wake.
        while (actif.load()) {
            Acceptation acceptation;
            {
                std::shared_lock verrou(contexte.ecouteur->verrou);
                acceptation = accepterConnexion(ecouteur);
            }
            if (acceptation.etat == EtatAcceptation::AucuneEnAttente) break;
            if (acceptation.etat == EtatAcceptation::Erreur) {
                std::this_thread::sleep_for(kPauseApresErreur);
                break;
            }
            auto placee = placer(std::move(acceptation), *contexte.suivi);
            // Without threads the server cannot serve anyone: it stops, and the status says so.
            if (placee && !confierConnexion(std::move(*placee), contexte)) actif.store(false);
        }
    }
    {
        std::unique_lock verrou(contexte.ecouteur->verrou);
        contexte.ecouteur->socket = Socket{};
    }
    // Connections handed over and not yet taken close here, unanswered; waiting threads end.
    contexte.reserve->fermer();
    // Threads that had answered may have taken connections after the stop interrupted the others,
    // until the listener closed just now: those end too.
    contexte.suivi->interrompreToutes();
}

}  // namespace

Resultat<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson) {
    std::lock_guard cycle(runtime.verrouCycle);
    const ServicesSysteme& services = *runtime.services;
    if (const auto snapshot = nlohmann::json::parse(snapshotJson, nullptr, false); !snapshot.is_discarded()) {
        EtatPartage& partage = *runtime.partage;
        {
            std::lock_guard verrou(partage.verrou);
            const std::uint64_t maintenant = services.horloge();
            appliquerSnapshot(partage.etat, snapshot, maintenant);
            if (const auto chemin = cheminEtatWifi(partage.etat.identifiant_paquet, services.environnement))
                partage.ecrivain.nettoyerTemporaires(chemin->parent_path());
            chargerEtatWifi(partage.etat, services.environnement, maintenant);
            // The file may hold sessions whose account this snapshot no longer lets in: they end
            // here and in the file.
            if (revoquerSessionsSansCompteActif(partage.etat, maintenant))
                sauverEtatWifi(partage, services.environnement);
        }
        partage.ecrivain.ecrire();
    }
    if (runtime.actif.load()) {
        std::lock_guard verrou(runtime.partage->verrou);
        return statutServeurWifi(runtime.partage->etat, true, services.horloge());
    }
    // The previous accept thread has seen the cleared flag or will within one wait; its listener
    // must be closed before ports are tried again.
    if (runtime.filAcceptation.joinable()) runtime.filAcceptation.join();

    auto ecouteur = ouvrirPremierPortLibre(port == 0 ? kPortWifiParDefaut : port);
    if (!ecouteur) return refuser(ecouteur.message());
    const auto portUtilise = portLocal(ecouteur.valeur());
    if (!portUtilise) return refuser("Adresse locale indisponible : " + portUtilise.message());
    if (const auto nonBloquant = rendreNonBloquant(ecouteur.valeur()); !nonBloquant)
        return refuser("Configuration socket impossible : " + nonBloquant.message());
    const std::string ip = adresseLocale(services.sonde);
    {
        std::lock_guard verrou(runtime.partage->verrou);
        runtime.partage->etat.ip = ip;
        runtime.partage->etat.port = portUtilise.valeur();
    }
    runtime.actif.store(true);
    try {
        auto partageEcouteur = std::make_shared<EcouteurPartage>();
        partageEcouteur->socket = std::move(ecouteur).valeur();
        runtime.filAcceptation =
            std::thread(boucleAcceptation,
                        ContexteConnexions{runtime.partage, runtime.services, runtime.connexions, partageEcouteur,
                                           std::make_shared<ReserveFils<ConnexionPlacee>>(kMaxFilsEnReserve)},
                        std::ref(runtime.actif));
    } catch (const std::system_error& erreur) {
        runtime.actif.store(false);
        return refuser(std::string("Impossible de lancer le serveur Wi-Fi local : ") + erreur.what());
    }
    std::lock_guard verrou(runtime.partage->verrou);
    return statutServeurWifi(runtime.partage->etat, true, services.horloge());
}

void arreterServeurWifi(WifiRuntime& runtime) {
    runtime.actif.store(false);
    runtime.connexions->interrompreToutes();
}

void attendreArretServeurWifi(WifiRuntime& runtime) {
    {
        std::lock_guard cycle(runtime.verrouCycle);
        if (runtime.filAcceptation.joinable()) runtime.filAcceptation.join();
    }
    runtime.connexions->attendreFin();
}

std::size_t connexionsEnCours(const WifiRuntime& runtime) {
    return runtime.connexions->enCours();
}

}  // namespace korvel
