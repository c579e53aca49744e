/*
 * Finds this computer's own IPv4 address by putting a fixed list of targets to the given probe and
 * formatting the first usable answer as dotted decimal.
 */
#include "lan/systeme/adresse_locale.hpp"

#include <array>

namespace korvel {

namespace {

// Nothing has to listen on this port: the UDP probe only needs a complete destination to choose a
// route.
constexpr std::uint16_t kPortSonde = 80;
// Home routers, Windows and Android hotspots, then private ranges and a public address.
constexpr std::array<std::string_view, 7> kCiblesSonde = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                                          "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};

bool adresseUtilisable(const AdresseIpv4& a) {
    if (a == AdresseIpv4{0, 0, 0, 0}) return false;
    if (a[0] == 127) return false;
    if (a[0] == 169 && a[1] == 254) return false;
    return true;
}

}  // namespace

std::string adresseLocale(const SondeAdresseLocale& sonde) {
    for (const auto cible : kCiblesSonde) {
        const auto adresse = sonde(cible, kPortSonde);
        // No answer and an unusable one both lead to the next target.
        if (!adresse || !adresseUtilisable(*adresse)) continue;
        return std::to_string((*adresse)[0]) + "." + std::to_string((*adresse)[1]) + "." +
               std::to_string((*adresse)[2]) + "." + std::to_string((*adresse)[3]);
    }
    return std::string(kAdresseBoucleLocale);
}

}  // namespace korvel
