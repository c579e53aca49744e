#include "lan/connexion.hpp"

#include <sys/socket.h>

#include <array>
#include <exception>

#include "lan/http/requete_http.hpp"
#include "lan/routeur.hpp"

namespace korvel {

namespace {

void repondre(const Socket& connexion, const ReponseHttp& reponse, std::chrono::milliseconds delai) {
    const std::string entete = enteteReponse(reponse);
    const std::array<std::string_view, 3> segments{entete, reponse.corps,
                                                   reponse.suite ? std::string_view(*reponse.suite) : ""};
    ecrireToutSocketAvant(connexion, segments, std::chrono::steady_clock::now() + delai);
}

// After a refusal sent before the body was read: drops what the client still sends, in a small
// buffer, until it stops or the short deadline passes.
void vider(const Socket& connexion) {
    ::shutdown(connexion.descripteur(), SHUT_WR);
    const auto echeance = std::chrono::steady_clock::now() + kDelaiVidange;
    char tampon[kTailleLecture];
    std::uint64_t total = 0;
    while (total <= kMaxCorps) {
        const long lus = lireSocketAvant(connexion, tampon, echeance);
        if (lus <= 0) return;
        total += static_cast<std::uint64_t>(lus);
    }
}

}  // namespace

TraceConnexion traiterConnexion(const Socket& connexion, const std::string& adresseClient, EtatPartage& partage,
                                const ServicesSysteme& services, SuiviConnexions& suivi) {
    TraceConnexion trace = TraceConnexion::Legere;
    try {
        const auto echeance = std::chrono::steady_clock::now() + services.delais.requete;
        const LectureFlux lire = [&](std::span<char> tampon) { return lireSocketAvant(connexion, tampon, echeance); };
        auto entete = lireEnteteHttp(lire);
        if (!entete) return trace;
        entete->requete.adresseClient = adresseClient;
        if (const auto refus = refusAvantCorps(entete->requete, partage, services)) {
            partage.ecrivain.ecrire();
            repondre(connexion, *refus, services.delais.reponse);
            vider(connexion);
            return trace;
        }
        ReponseHttp reponse;
        {
            // The body's share of memory is held until the body and what was parsed from it are
            // freed, before the answer is written.
            const auto part =
                suivi.reserverCorps(static_cast<std::size_t>(entete->longueurCorps.value_or(0)), echeance);
            if (!part) return trace;
            if (entete->longueurCorps.value_or(0) >= kSeuilRestitutionMemoire) trace = TraceConnexion::GrosCorps;
            lireCorpsHttp(*entete, lire);
            try {
                reponse = routerRequete(entete->requete, partage, services);
            } catch (const std::exception&) {
                reponse = reponseTexte(500, "Internal Server Error");
            }
            entete.reset();
        }
        repondre(connexion, reponse, services.delais.reponse);
    } catch (const std::exception&) {
        // Out of memory while reading or writing: the connection closes without an answer.
    }
    return trace;
}

}  // namespace korvel
