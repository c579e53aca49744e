/*
 * Fetches the manifest into memory and reports the exchange as JSON, leaving the page to judge the
 * content.
 */
#include "maj/manifeste_maj.hpp"

#include <string>

#include "commun/texte_utf8.hpp"
#include "maj/adresses_maj.hpp"

namespace korvel {

using nlohmann::json;

Resultat<json> lireManifesteMaj(std::string_view url, const ServicesMaj& services) {
    if (!adresseManifesteAutorisee(url, services.reseau.hoteSite)) return refuser(std::string(kMessageManifesteRefuse));

    std::string corps;
    bool tropLong = false;
    DemandeTransfert demande{
        .url = std::string(url), .limite = services.reseau.limiteManifeste, .entetes = {"Accept: application/json"}};
    demande.recevoir = [&](std::string_view morceau) {
        // A piece that would pass the limit is dropped whole and stops the transfer; a body of
        // exactly 1 MiB is accepted.
        tropLong = corps.size() + morceau.size() > kMaxCorpsManifeste;
        if (!tropLong) corps.append(morceau);
        return !tropLong;
    };
    demande.abandonner = [page = services.page] { return page->fermee(); };

    const auto reponse = transfererHttps(services.reseau, demande);
    if (!reponse.erreur.empty()) {
        // Stopping from `recevoir` also ends as a transfer error, so the flag is what tells the
        // real reason.
        const std::string erreur = tropLong ? "réponse du serveur trop volumineuse pour un manifeste" : reponse.erreur;
        return json{{"status", 0}, {"body", ""}, {"error", erreur}};
    }
    // The body is repaired because the JSON library throws by default when it serializes invalid
    // UTF-8.
    return json{{"status", reponse.status}, {"body", remplacerUtf8Invalide(rognerEspaces(corps))}, {"error", ""}};
}

}  // namespace korvel
