#pragma once
// Shared state of the local network server. Created stopped before the window opens and kept for
// the life of the process: stopping the server only clears the running flag.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contrats/contrats.hpp"
#include "identite/identite.hpp"
#include "lan/etat/ecrivain_etat.hpp"
#include "lan/etat/frein_identification.hpp"
#include "lan/etat/frein_rejoindre.hpp"
#include "lan/etat/textes_file.hpp"
#include "lan/systeme/services.hpp"
#include "lan/systeme/suivi_connexions.hpp"

namespace korvel {

inline constexpr std::uint16_t kPortWifiParDefaut = contrats::kPortWifiParDefaut;

struct WifiState {
    std::string app_nom = "KORVEL";
    std::string app_version{identite::kVersion};
    std::string identifiant_paquet{identite::kIdentifiantBundle};
    std::vector<nlohmann::json> comptes;
    std::vector<nlohmann::json> invitations;
    std::vector<nlohmann::json> tombstones;
    std::vector<nlohmann::json> sessions;
    std::vector<nlohmann::json> mutations;
    // Each queued change's compact text, beside it: the state file, rewritten before accepted
    // changes are answered, is then assembled from these instead of serialising the whole queue
    // again. Same length and order as `mutations` whenever the lock is free. The queue only changes
    // while no write of the file is under way: changes taken back after a failed write must find it
    // as they left it.
    TextesFile mutations_compactes;
    std::vector<std::string> applied_op_uuids;
    std::string ip = "127.0.0.1";
    nlohmann::json structure = nlohmann::json::object();
    std::map<std::string, nlohmann::json> tables;
    std::uint64_t revision = 1;
    // The main device's data generation, one more at each restore of a backup: changes read on
    // an older generation never replace restored records silently.
    std::uint64_t generation = 0;
    std::uint16_t port = kPortWifiParDefaut;
    bool comptes_modifies = false;
    bool invitations_modifiees = false;
};

// The snapshot route's heavy part (structure, tables, tombstones) written once per revision, so
// that devices refreshing every few seconds do not make the server rewrite every record for each.
// Valid because those three parts only change together with an increase of the revision. The text
// is shared, never changed: every answer of that revision, however slowly its reader takes it,
// points to the same bytes.
struct CacheSnapshot {
    std::uint64_t revision = 0;
    std::shared_ptr<const std::string> suite;
};

// Everything behind the one lock, and the state file's writer, which works outside it.
struct EtatPartage {
    explicit EtatPartage(RemplacementFichier remplacerFichier = &remplacerFichierEtat);
    EtatPartage(const EtatPartage&) = delete;
    EtatPartage& operator=(const EtatPartage&) = delete;

    std::mutex verrou;
    WifiState etat;
    FreinIdentification frein;
    FreinRejoindre freinRejoindre;
    CacheSnapshot cache;
    EcrivainEtatWifi ecrivain;
};

class BoucleReseau;

struct WifiRuntime {
    explicit WifiRuntime(ServicesSysteme servicesSysteme = servicesSystemeReels());
    // Stops the event loop and waits for it.
    ~WifiRuntime();
    WifiRuntime(const WifiRuntime&) = delete;
    WifiRuntime& operator=(const WifiRuntime&) = delete;

    std::atomic<bool> actif{false};
    std::shared_ptr<EtatPartage> partage;
    std::shared_ptr<const ServicesSysteme> services;
    std::shared_ptr<SuiviConnexions> connexions = std::make_shared<SuiviConnexions>();
    // Start and stop are serialised by this lock; the event loop of the last start lives here.
    std::mutex verrouCycle;
    std::unique_ptr<BoucleReseau> boucle;
};

}  // namespace korvel
