/*
 * Serves one connection from start to end: sets its time limits, reads one request, routes it and
 * writes the answer. A request that cannot be read gets no answer.
 */
#include "lan/http/connexion.hpp"

#include <exception>

#include "lan/http/requete_http.hpp"
#include "lan/http/routeur.hpp"

namespace korvel {

void traiterConnexion(Socket connexion, EtatPartage& partage, const ServicesSysteme& services) {
    try {
        fixerDelaisLectureEcriture(connexion, kDelaiLectureEcriture);
        const auto requete = lireRequeteHttp([&](std::span<char> tampon) { return lireSocket(connexion, tampon); });
        if (!requete) return;
        ReponseHttp reponse;
        // A separate try, so that a failure while routing still leaves the connection able to
        // carry a 500.
        try {
            reponse = routerRequete(*requete, partage, services);
        } catch (const std::exception&) {
            reponse = reponseTexte(500, "Internal Server Error");
        }
        ecrireToutSocket(connexion, serialiserReponse(reponse));
    } catch (const std::exception&) {
        // Out of memory while reading or writing: the connection closes without an answer.
    }
}

}  // namespace korvel
