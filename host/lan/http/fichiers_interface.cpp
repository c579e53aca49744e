/*
 * Answers interface requests in one of two ways: page routes get index.html with the marker
 * inserted, other paths get the asset found under them, unchanged. Both go through the caller's
 * lookup, and a failed lookup becomes a 404.
 */
#include "lan/http/fichiers_interface.hpp"

namespace korvel {

namespace {

constexpr std::string_view kFinHead = "</head>";
constexpr std::string_view kRouteRejoindre = "/rejoindre-equipe";

bool estRouteDeLaPage(std::string_view chemin) {
    if (chemin == "/" || chemin == kRouteRejoindre) return true;
    // Matters for names with a dot: /rejoindre-equipe/a.b is still the page, where the test below
    // would take it for a file.
    if (chemin.starts_with(kRouteRejoindre) && chemin.substr(kRouteRejoindre.size()).starts_with('/')) return true;
    const auto barre = chemin.rfind('/');
    const std::string_view dernier = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
    // A last segment without a dot is a page route: /equipe/liste gets the page, /app.js a file.
    return dernier.find('.') == std::string_view::npos;
}

ReponseHttp servirPage(RechercheActif chercher) {
    const auto page = servirActif("/index.html", chercher);
    if (!page) return reponseTexte(404, "index.html introuvable");
    return {200, std::string(kTypeHtml), marquerPageHoteWifi(page->contenu)};
}

}  // namespace

std::string marquerPageHoteWifi(std::string page) {
    if (page.find(kFinHead) == std::string::npos) return page.append(kMetaHoteWifi);
    std::string sortie;
    sortie.reserve(page.size() + kMetaHoteWifi.size() * 2);
    std::size_t debut = 0;
    for (auto pos = page.find(kFinHead); pos != std::string::npos; pos = page.find(kFinHead, debut)) {
        sortie.append(page, debut, pos - debut).append(kMetaHoteWifi).append(kFinHead);
        // Resuming after the tag just copied keeps the search moving forward; the text after the
        // last tag is appended once the loop ends.
        debut = pos + kFinHead.size();
    }
    sortie.append(page, debut);
    return sortie;
}

ReponseHttp servirFichierInterface(std::string_view chemin, RechercheActif chercher) {
    if (estRouteDeLaPage(chemin)) return servirPage(chercher);
    std::string_view relatif = chemin;
    while (relatif.starts_with('/')) relatif.remove_prefix(1);
    // Page routes never reach this test, as they look up the fixed /index.html and not the
    // requested path.
    if (relatif.find("..") != std::string_view::npos) return reponseTexte(404, "Not Found");
    auto actif = servirActif(chemin, chercher);
    if (!actif) return reponseTexte(404, "Not Found");
    return {200, std::move(actif->type), std::move(actif->contenu)};
}

}  // namespace korvel
