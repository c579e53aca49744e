#pragma once
// What the host assembles before the window opens: the state shared with the commands and the
// command table.
#include <memory>

#include "lan/etat/wifi_runtime.hpp"
#include "maj/services_maj.hpp"
#include "pont/liaison_page.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

struct ConstructeurApplication {
    std::shared_ptr<WifiRuntime> wifi;
    std::shared_ptr<LiaisonPage> page = std::make_shared<LiaisonPage>();
    // The update commands' network and launcher; their page link is `page`.
    ServicesMaj maj;
    TableCommandes commandes;
};

// Registers every command of the host on the bridge.
void enregistrerCommandesHote(ConstructeurApplication& constructeur);

}  // namespace korvel
