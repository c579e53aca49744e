#pragma once
// Fetching the update manifest for the page, which judges its status, content and signature.
#include <nlohmann/json.hpp>
#include <string_view>

#include "commun/resultat.hpp"
#include "maj/services_maj.hpp"

namespace korvel {

inline constexpr std::string_view kMessageManifesteRefuse = "Destination manifeste non autorisée (UNI-33).";
// A manifest is a few kilobytes; a server streaming more is not sending one.
inline constexpr std::size_t kMaxCorpsManifeste = 1024 * 1024;

// {"status", "body", "error"}: any HTTP status is passed on as it is, and a failed exchange is an
// answer with status 0 and the reason, not a refusal. Refused only for an address off the
// maker's manifest endpoints, before any network activity.
Resultat<nlohmann::json> lireManifesteMaj(std::string_view url, const ServicesMaj& services);

}  // namespace korvel
