#include "actifs/service_actifs.hpp"

#include "actifs/brotli.hpp"
#include "actifs/type_contenu.hpp"

namespace korvel {

namespace {

constexpr std::string_view kPage = "index.html";

int valeurHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const EntreeActif* chercherAvecRepli(std::string_view chemin, RechercheActif chercher) {
    const std::string cle = "/" + std::string(chemin);
    for (const std::string& candidat : {cle, cle + ".html", cle + "/index.html", "/" + std::string(kPage)}) {
        if (const EntreeActif* entree = chercher(candidat)) return entree;
    }
    return nullptr;
}

}  // namespace

std::string decoderPourcents(std::string_view texte) {
    std::string resultat;
    resultat.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '%' && i + 2 < texte.size()) {
            const int fort = valeurHex(texte[i + 1]);
            const int faible = valeurHex(texte[i + 2]);
            if (fort >= 0 && faible >= 0) {
                resultat.push_back(static_cast<char>(fort * 16 + faible));
                i += 2;
                continue;
            }
        }
        resultat.push_back(texte[i]);
    }
    return resultat;
}

std::optional<ActifServi> servirActif(std::string_view cheminRequete, RechercheActif chercher) {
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
    std::string type = typeContenu(entree->cle, *contenu);
    return ActifServi{std::string(entree->cle), std::move(*contenu), std::move(type)};
}

EntetesHttp entetesActif(const ActifServi& actif, std::string_view politiqueSecurite) {
    EntetesHttp entetes;
    if (estTypeHtml(actif.type)) entetes.emplace_back("Content-Security-Policy", std::string(politiqueSecurite));
    return entetes;
}

}  // namespace korvel
