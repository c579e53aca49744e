#pragma once
// What the server asks of the network besides its event loop: the probe that finds the local
// network address and the machine's name, through asio so that they are the same on Linux and
// Windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lan/systeme/services.hpp"

namespace korvel {

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port);

// Empty when the system does not say.
std::string nomMachineSysteme();

}  // namespace korvel
