#pragma once
// The one socket the server opens besides its event loop's: the probe that finds the local
// network address, through asio so that it is the same on Linux and Windows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "lan/systeme/services.hpp"

namespace korvel {

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port);

}  // namespace korvel
