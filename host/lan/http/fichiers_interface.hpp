#pragma once
// The interface served to browsers on the local network: the same files as the window, with the
// page marked so that it knows it runs on a secondary device.
#include <string>
#include <string_view>

#include "actifs/service_actifs.hpp"
#include "lan/http/reponse_http.hpp"

namespace korvel {

inline constexpr std::string_view kMetaHoteWifi = R"(<meta name="korvel-wifi-host" content="1" />)";

// Every "</head>" gets the marker before it; a page without one gets it at its end.
std::string marquerPageHoteWifi(std::string page);

// GET or HEAD of a path that is not an API route.
ReponseHttp servirFichierInterface(std::string_view chemin, RechercheActif chercher);

}  // namespace korvel
