#pragma once
// `tirer_mutations_wifi`: what the main device takes from the server every two seconds while it
// shares, the changes accepted since its last pull, the accounts and invitations the server
// changed, and the live sessions.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "lan/etat/wifi_runtime.hpp"

namespace korvel {

// Under the lock; empties the queue.
nlohmann::json tirerMutations(WifiState& etat, std::uint64_t maintenantMs);

}  // namespace korvel
