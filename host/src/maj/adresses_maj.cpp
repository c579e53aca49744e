/*
 * Decides whether an address belongs to the maker's site by comparing its beginning with each
 * allowed origin and path. Both public checks go through commenceParUnDe and differ only in the
 * paths they pass.
 */
#include "maj/adresses_maj.hpp"

#include <algorithm>

namespace korvel {

namespace {

std::vector<std::string> originesSite(std::string_view hoteSite) {
    const std::string hote(hoteSite);
    return {"https://www." + hote, "https://" + hote};
}

bool commenceParUnDe(std::string_view url, std::string_view hoteSite, const std::vector<std::string_view>& chemins) {
    const auto origines = originesSite(hoteSite);
    return std::any_of(origines.begin(), origines.end(), [&](const std::string& origine) {
        return std::any_of(chemins.begin(), chemins.end(), [&](std::string_view chemin) {
            // The origin has no final slash, so the path must supply it: for host "a.b", an
            // address on "a.b.c" leaves ".c" and is refused.
            return url.starts_with(origine) && url.substr(origine.size()).starts_with(chemin);
        });
    });
}

}  // namespace

bool adresseManifesteAutorisee(std::string_view url, std::string_view hoteSite) {
    return commenceParUnDe(url, hoteSite, {kCheminManifesteRest, kCheminManifesteIndex});
}

bool adresseTelechargementAutorisee(std::string_view url, std::string_view hoteSite) {
    return commenceParUnDe(url, hoteSite, {"/"});
}

}  // namespace korvel
