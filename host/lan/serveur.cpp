/*
 * Brings the Wi-Fi server up and down around one shared `WifiRuntime`. A start merges the caller's
 * snapshot with the saved state, then, unless the server already runs, builds an event loop, binds
 * a port, publishes address and port, and hands accepted sockets to the connection handler.
 * `verrouCycle` serialises start, stop and wait, while `partage->verrou` guards the state read for
 * a status. A stop only asks the loop to end; the loop object stays until the wait or the next
 * start destroys it.
 */
#include "lan/serveur.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "lan/connexion.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/sessions/sessions.hpp"
#include "lan/systeme/adresse_locale.hpp"
#include "lan/systeme/boucle_reseau.hpp"

namespace korvel {

namespace {

constexpr std::uint16_t kPortMax = 65535;

Resultat<bool> ouvrirPremierPortLibre(BoucleReseau& boucle, std::uint16_t premier) {
    // The sum is wider than 16 bits, so it cannot wrap: 8000 gives 8000 to 8009, while 65530 gives
    // 65539, cut to 65535, hence six tries.
    const unsigned dernier = std::min<unsigned>(premier + kPortsEssayes - 1u, kPortMax);
    for (unsigned port = premier; port <= dernier; ++port)
        if (boucle.ecouter(static_cast<std::uint16_t>(port))) return true;
    // Port 0 lets the system pick a free port, so only a refusal of that too is an error.
    const auto choisiParLeSysteme = boucle.ecouter(0);
    if (!choisiParLeSysteme)
        return refuser("Impossible d'ouvrir le port Wi-Fi local : " + choisiParLeSysteme.message());
    return true;
}

// Threads for the loop, and as many workers for the routes: enough that one request holding the
// state's lock, or parsing a large body, does not hold up the others, and that large answers are
// written on several cores; few, because each parse takes memory.
std::size_t filsTraitement() {
    // `hardware_concurrency` may answer 0 when the count is unknown; the clamp makes that 2, and
    // 16 cores become 4.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), kFilsTraitementMin, kFilsTraitementMax);
}

}  // namespace

Resultat<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, std::uint16_t port, std::string_view snapshotJson) {
    std::lock_guard cycle(runtime.verrouCycle);
    const ServicesSysteme& services = *runtime.services;
    // Text that is not JSON raises nothing: the merge is skipped and the start goes on with the
    // state in memory.
    if (const auto snapshot = nlohmann::json::parse(snapshotJson, nullptr, false); !snapshot.is_discarded()) {
        EtatPartage& partage = *runtime.partage;
        {
            const auto verrou = partage.ecrivain.verrouillerHorsEcriture();
            const std::uint64_t maintenant = services.horloge();
            appliquerSnapshot(partage.etat, snapshot, maintenant);
            // The path depends on `identifiant_paquet`, so it is worked out after the snapshot has
            // been applied.
            if (const auto chemin = cheminEtatWifi(partage.etat.identifiant_paquet, services.environnement))
                partage.ecrivain.nettoyerTemporaires(chemin->parent_path());
            chargerEtatWifi(partage.etat, services.environnement, maintenant);
            // Changes accepted before the program ended and not pulled yet stay visible.
            rejouerFile(partage.etat, partage.etat.tables);
            // The file may hold sessions whose account this snapshot no longer lets in: they end
            // here and in the file.
            if (revoquerSessionsSansCompteActif(partage.etat, maintenant))
                sauverEtatWifi(partage, services.environnement);
        }
        // Called after the block has released its lock, so this thread does not hold it meanwhile.
        partage.ecrivain.ecrire();
    }
    // Starting a running server is no error: the snapshot is already merged, the port stays and
    // the `port` argument is ignored.
    if (runtime.actif.load()) {
        std::lock_guard verrou(runtime.partage->verrou);
        return statutServeurWifi(runtime.partage->etat, true, services.horloge());
    }
    // The previous loop has been told to stop; its listener must be closed before ports are tried
    // again.
    runtime.boucle.reset();

    // Local until everything has succeeded: an early return destroys it and leaves
    // `runtime.boucle` empty, ready for another start.
    std::unique_ptr<BoucleReseau> boucle;
    try {
        boucle = std::make_unique<BoucleReseau>(filsTraitement(), filsTraitement());
    } catch (const std::system_error& erreur) {
        return refuser(std::string("Impossible de lancer le serveur Wi-Fi local : ") + erreur.what());
    }
    // A requested 0 means the default port here, not one chosen by the system.
    if (const auto ouvert = ouvrirPremierPortLibre(*boucle, port == 0 ? kPortWifiParDefaut : port); !ouvert)
        return refuser(ouvert.message());
    const auto portUtilise = boucle->portEcoute();
    if (!portUtilise) return refuser("Adresse locale indisponible : " + portUtilise.message());
    if (const auto nonBloquant = boucle->rendreNonBloquant(); !nonBloquant)
        return refuser("Configuration socket impossible : " + nonBloquant.message());
    const std::string ip = adresseLocale(services.sonde);
    {
        std::lock_guard verrou(runtime.partage->verrou);
        runtime.partage->etat.ip = ip;
        runtime.partage->etat.port = portUtilise.valeur();
    }
    try {
        // Both callbacks share ownership of the handler, so it lives as long as the loop keeps
        // either.
        auto accueil =
            std::make_shared<AccueilHttp>(runtime.partage, runtime.services, runtime.connexions, boucle->traitements());
        boucle->lancer([accueil](asio::ip::tcp::socket socket,
                                 std::string adresse) { accueil->accueillir(std::move(socket), std::move(adresse)); },
                       [accueil] { accueil->fermerToutes(); });
    } catch (const std::system_error& erreur) {
        return refuser(std::string("Impossible de lancer le serveur Wi-Fi local : ") + erreur.what());
    }
    runtime.boucle = std::move(boucle);
    runtime.actif.store(true);
    std::lock_guard verrou(runtime.partage->verrou);
    return statutServeurWifi(runtime.partage->etat, true, services.horloge());
}

void arreterServeurWifi(WifiRuntime& runtime) {
    runtime.actif.store(false);
    std::lock_guard cycle(runtime.verrouCycle);
    // The loop is not reset here, because `attendreArretServeurWifi` still has to wait on it.
    if (runtime.boucle) runtime.boucle->arreter();
}

void attendreArretServeurWifi(WifiRuntime& runtime) {
    std::lock_guard cycle(runtime.verrouCycle);
    // Without a prior stop this returns at once, instead of waiting on a loop nobody has told to
    // end.
    if (runtime.actif.load() || !runtime.boucle) return;
    runtime.boucle->attendre();
    runtime.boucle.reset();
}

// Takes no lock itself, so the caller holds the state's lock. A stopped server keeps its last
// address and port in the answer, but `url_base` is empty.
nlohmann::json statutServeurWifi(const WifiState& etat, bool actif, std::uint64_t maintenantMs) {
    return {
        {"actif", actif},
        {"ip", etat.ip},
        {"port", etat.port},
        {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
        {"sessions", sessionsActives(etat, maintenantMs)},
        {"revision", etat.revision},
    };
}

std::size_t connexionsEnCours(const WifiRuntime& runtime) {
    return runtime.connexions->enCours();
}

}  // namespace korvel
