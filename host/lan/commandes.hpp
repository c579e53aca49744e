#pragma once
#include <memory>

#include "lan/etat/wifi_runtime.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

// Registers the server's commands on the bridge; they all share the one runtime.
void enregistrerCommandesWifi(TableCommandes& table, std::shared_ptr<WifiRuntime> runtime);

}  // namespace korvel
