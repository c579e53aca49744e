#pragma once
// The only destinations the update commands may reach: the maker's manifest endpoints and, for
// installers, any path on the maker's site. Checked byte for byte, letter case included, before
// anything touches the network.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

inline constexpr std::string_view kCheminManifesteRest = "/wp-json/korvel/v2/update/manifest";
inline constexpr std::string_view kCheminManifesteIndex = "/index.php?rest_route=/korvel/v2/update/manifest";

// "https://" + the host with and without "www." + each manifest path; whatever follows (the
// query the page adds) is passed on unchanged.
bool adresseManifesteAutorisee(std::string_view url, std::string_view hoteSite);

// "https://" + the host with or without "www." + "/".
bool adresseTelechargementAutorisee(std::string_view url, std::string_view hoteSite);

}  // namespace korvel
