#pragma once
// What the host assembles before the window opens: the state shared with the commands and the
// command table.
#include <memory>

#include "lan/etat/wifi_runtime.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

struct ConstructeurApplication {
    std::shared_ptr<WifiRuntime> wifi;
    TableCommandes commandes;
};

// Registers every command of the host on the bridge.
void enregistrerCommandesHote(ConstructeurApplication& constructeur);

}  // namespace korvel
