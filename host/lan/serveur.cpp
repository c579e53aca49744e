#include "lan/serveur.hpp"

#include <system_error>
#include <thread>

#include "commun/json_compact.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/http/connexion.hpp"
#include "lan/systeme/adresse_locale.hpp"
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

// Holds a place among the connections served at once for the life of one connection thread.
class PlaceConnexion {
public:
    explicit PlaceConnexion(std::shared_ptr<SuiviConnexions> suivi) : suivi_(std::move(suivi)) {}
    PlaceConnexion(PlaceConnexion&&) = default;
    ~PlaceConnexion() {
        if (!suivi_) return;
        std::lock_guard verrou(suivi_->verrou);
        --suivi_->enCours;
        suivi_->fin.notify_all();
    }

private:
    std::shared_ptr<SuiviConnexions> suivi_;
};

std::optional<PlaceConnexion> reserverPlace(const std::shared_ptr<SuiviConnexions>& suivi) {
    std::lock_guard verrou(suivi->verrou);
    if (suivi->enCours >= kMaxConnexionsSimultanees) return std::nullopt;
    ++suivi->enCours;
    return PlaceConnexion(suivi);
}

// `boucle_acceptation`. The listener is waited on with a bounded poll rather than a blocking
// accept, so that a stop takes effect within one wait without anything to wake.
void boucleAcceptation(Socket ecouteur, std::atomic<bool>& actif, std::shared_ptr<EtatPartage> partage,
                       std::shared_ptr<const ServicesSysteme> services, std::shared_ptr<SuiviConnexions> suivi) {
    while (actif.load()) {
        if (!attendreConnexion(ecouteur, kAttenteAcceptation)) continue;
        auto acceptation = accepterConnexion(ecouteur);
        if (acceptation.etat == EtatAcceptation::AucuneEnAttente) continue;
        if (acceptation.etat == EtatAcceptation::Erreur) {
            std::this_thread::sleep_for(kPauseApresErreur);
            continue;
        }
        auto place = reserverPlace(suivi);
        if (!place) continue;  // the socket closes here, unanswered
        try {
            std::thread([connexion = std::move(acceptation.connexion), reservation = std::move(*place), partage,
                         services]() mutable {
                traiterConnexion(std::move(connexion), *partage, *services);
            }).detach();
        } catch (const std::system_error&) {
            // Without threads the server cannot serve anyone: it stops, and the status says so.
            actif.store(false);
        }
    }
}

}  // namespace

Resultat<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson) {
    std::lock_guard cycle(runtime.verrouCycle);
    const ServicesSysteme& services = *runtime.services;
    if (const auto snapshot = nlohmann::json::parse(snapshotJson, nullptr, false); !snapshot.is_discarded()) {
        std::lock_guard verrou(runtime.partage->verrou);
        appliquerSnapshot(runtime.partage->etat, snapshot);
        chargerEtatWifi(runtime.partage->etat, services.environnement, services.horloge());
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
        runtime.filAcceptation = std::thread(boucleAcceptation, std::move(ecouteur).valeur(), std::ref(runtime.actif),
                                             runtime.partage, runtime.services, runtime.connexions);
    } catch (const std::system_error& erreur) {
        runtime.actif.store(false);
        return refuser(std::string("Impossible de lancer le serveur Wi-Fi local : ") + erreur.what());
    }
    std::lock_guard verrou(runtime.partage->verrou);
    return statutServeurWifi(runtime.partage->etat, true, services.horloge());
}

void arreterServeurWifi(WifiRuntime& runtime) {
    runtime.actif.store(false);
}

void attendreArretServeurWifi(WifiRuntime& runtime) {
    {
        std::lock_guard cycle(runtime.verrouCycle);
        if (runtime.filAcceptation.joinable()) runtime.filAcceptation.join();
    }
    std::unique_lock verrou(runtime.connexions->verrou);
    runtime.connexions->fin.wait(verrou, [&] { return runtime.connexions->enCours == 0; });
}

std::size_t connexionsEnCours(const WifiRuntime& runtime) {
    std::lock_guard verrou(runtime.connexions->verrou);
    return runtime.connexions->enCours;
}

}  // namespace korvel
