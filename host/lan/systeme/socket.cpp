/*
 * Asks the system, through asio, which local IPv4 address leads to a given target and what the
 * machine is called. Failed lookups come back as nothing or as an empty string.
 */
#include "lan/systeme/socket.hpp"

#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/udp.hpp>
#include <string>

namespace korvel {

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port) {
    asio::io_context contexte;
    asio::ip::udp::socket sonde(contexte);
    std::error_code erreur;
    // Parses numeric addresses only; a host name is refused here, not resolved.
    const auto distante = asio::ip::make_address_v4(std::string(cible), erreur);
    if (erreur) return std::nullopt;
    sonde.open(asio::ip::udp::v4(), erreur);
    // Port 0 lets the system pick a free one.
    if (!erreur) sonde.bind(asio::ip::udp::endpoint(asio::ip::udp::v4(), 0), erreur);
    // A UDP connect sends nothing: it only makes the system choose the route and the local address.
    if (!erreur) sonde.connect(asio::ip::udp::endpoint(distante, port), erreur);
    if (erreur) return std::nullopt;
    const auto locale = sonde.local_endpoint(erreur);
    if (erreur || !locale.address().is_v4()) return std::nullopt;
    return locale.address().to_v4().to_bytes();
}

std::string nomMachineSysteme() {
    std::error_code erreur;
    std::string nom = asio::ip::host_name(erreur);
    return erreur ? std::string() : nom;
}

}  // namespace korvel
