/*
 * Normalises the request path, tries a few table keys for it, then decompresses the entry found
 * and works out its type.
 */
#include "actifs/service_actifs.hpp"

#include "actifs/brotli.hpp"
#include "actifs/type_contenu.hpp"
#include "commun/pourcents.hpp"

namespace korvel {

namespace {

constexpr std::string_view kPage = "index.html";

const EntreeActif* chercherAvecRepli(std::string_view chemin, RechercheActif chercher) {
    const std::string cle = "/" + std::string(chemin);
    // For "docs" the keys tried are "/docs", "/docs.html", "/docs/index.html" and then
    // "/index.html"; the first one found wins.
    for (const std::string& candidat : {cle, cle + ".html", cle + "/index.html", "/" + std::string(kPage)}) {
        if (const EntreeActif* entree = chercher(candidat)) return entree;
    }
    return nullptr;
}

}  // namespace

std::optional<ActifServi> servirActif(std::string_view cheminRequete, RechercheActif chercher) {
    // "/docs/" and "/docs" both end up as "docs"; "/" becomes empty and so stands for the page.
    if (cheminRequete.ends_with('/')) cheminRequete.remove_suffix(1);
    std::string chemin = decoderPourcents(cheminRequete);
    if (chemin.empty())
        chemin = kPage;
    else if (chemin.front() == '/')
        chemin.erase(0, 1);

    const EntreeActif* entree = chercherAvecRepli(chemin, chercher);
    if (!entree) return std::nullopt;
    auto contenu = decompresserBrotli(entree->donneesBrotli);
    if (!contenu) return std::nullopt;
    // The type follows the key that answered, not the path asked for, so a fallback is typed as
    // the file really sent.
    std::string type = typeContenu(entree->cle, *contenu);
    return ActifServi{std::string(entree->cle), std::move(*contenu), std::move(type)};
}

EntetesHttp entetesActif(const ActifServi& actif, std::string_view politiqueSecurite) {
    EntetesHttp entetes;
    if (estTypeHtml(actif.type)) entetes.emplace_back("Content-Security-Policy", std::string(politiqueSecurite));
    return entetes;
}

}  // namespace korvel
