#include "lan/serveur.hpp"

#include <system_error>
#include <thread>

#include "commun/json_compact.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/http/connexion.hpp"
#include "lan/sessions/sessions.hpp"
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

// `boucle_acceptation`. The listener is waited on with a bounded poll rather than a blocking
// accept, so that a stop takes effect within one wait without anything to wake.
void boucleAcceptation(Socket ecouteur, std::atomic<bool>& actif, std::shared_ptr<EtatPartage> partage,
                       std::shared_ptr<const ServicesSysteme> services, std::shared_ptr<SuiviConnexions> suivi) {
    while (actif.load()) {
        if (!attendreConnexion(ecouteur, kAttenteAcceptation)) continue;
        // Every connection waiting is taken at once, rather than one per wake.
        while (actif.load()) {
            auto acceptation = accepterConnexion(ecouteur);
            if (acceptation.etat == EtatAcceptation::AucuneEnAttente) break;
            if (acceptation.etat == EtatAcceptation::Erreur) {
                std::this_thread::sleep_for(kPauseApresErreur);
                break;
            }
            auto place = suivi->reserver(acceptation.adresse, acceptation.connexion.descripteur());
            if (!place) continue;  // the socket closes here, unanswered
            try {
                std::thread([connexion = std::move(acceptation.connexion), adresse = std::move(acceptation.adresse),
                             place = std::move(*place), partage, services, suivi]() mutable {
                    traiterConnexion(connexion, adresse, *partage, *services, *suivi);
                    // The place is left before the socket closes: a client that reconnects as soon
                    // as it sees the close finds it free, and a stop never touches a closed descriptor.
                    { const PlaceConnexion liberee = std::move(place); }
                }).detach();
            } catch (const std::system_error&) {
                // Without threads the server cannot serve anyone: it stops, and the status says so.
                actif.store(false);
            }
        }
    }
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
