#pragma once
// The address team members must type: the one this computer uses on its local network.
#include <string>

#include "lan/systeme/services.hpp"

namespace korvel {

inline constexpr std::string_view kAdresseBoucleLocale = "127.0.0.1";

// Asks the system which local address would reach the usual routers and hotspots, in order, and
// keeps the first that is neither unspecified, loopback nor link-local; "127.0.0.1" otherwise.
std::string adresseLocale(const SondeAdresseLocale& sonde);

}  // namespace korvel
