// Kept-alive connections over real loopback sockets: several requests on one connection, pipelined
// ones answered in order, the answers that close, the deadlines between requests, and idle
// connections that never keep a new client out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lan/commandes.hpp"
#include "lan/connexion.hpp"
#include "lan/serveur.hpp"
#include "lan/systeme/suivi_connexions.hpp"
#include "serveur_essai.hpp"
#include "socket_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr DelaisConnexion kDelais{.requete = 2000ms, .reponse = 2000ms, .inactivite = 400ms};
// Long enough for a close the server has decided to reach the client.
constexpr std::chrono::milliseconds kAttenteFermeture{300};

std::string getInfo(const std::string& entetes = "") {
    return "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entetes + "\r\n";
}

std::string postJson(const std::string& chemin, const json& corps, const std::string& jeton) {
    const std::string texte = corps.dump();
    return "POST " + chemin +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: Bearer " + jeton +
           "\r\nContent-Length: " + std::to_string(texte.size()) + "\r\n\r\n" + texte;
}

// True when the server has closed the connection (nothing more to read but its end).
bool fermeeParLeServeur(int s, std::chrono::milliseconds delai) {
    return lisibleDans(s, delai) && lireOctetSansAttendre(s) == 0;
}

// One request on an open connection, and its answer.
ReponseBrute demander(int s, const std::string& octets) {
    std::string reste;
    EXPECT_TRUE(envoyerTout(s, octets));
    return lireReponse(s, reste);
}

class Persistance : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    ServeurEssai serveur{dossier.chemin(), kDelais};

    void SetUp() override { serveur.demarrer(snapshotDeBase()); }

    int ouvrir(const std::string& adresse = "127.0.0.2") {
        const int s = connecterDepuis(serveur.port(), adresse);
        EXPECT_GE(s, 0) << adresse;
        return s;
    }
};

TEST_F(Persistance, PlusieursRequetesSurUneConnexionPuisEnPipelineDansLOrdre) {
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    const int s = ouvrir();
    for (int i = 0; i < 3; ++i) {
        const auto reponse = demander(s, getInfo());
        ASSERT_EQ(reponse.code, 200) << i;
        EXPECT_EQ(reponse.entete("connection"), "keep-alive");
        EXPECT_EQ(reponse.json()["structure_nom"], "Compagnie du Fleuve");
    }
    // Sent in one piece: a change, then a read that must already see it, then the page.
    const json changement = {{"op_uuid", "op-pipeline"},
                             {"type", "upsert"},
                             {"table", "creations_pieces_theatre"},
                             {"record", enregistrement("fiche-pipeline", 1, "Pièce en file")}};
    ASSERT_TRUE(envoyerTout(s, postJson("/api/wifi/mutate", changement, jeton) +
                                   "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                   jeton + "\r\n\r\nGET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::string reste;
    const auto mutation = lireReponse(s, reste);
    const auto lecture = lireReponse(s, reste);
    const auto page = lireReponse(s, reste);
    EXPECT_EQ(mutation.code, 200) << mutation.corps;
    EXPECT_EQ(mutation.json()["ok"], true);
    ASSERT_EQ(lecture.code, 200) << lecture.corps;
    EXPECT_NE(lecture.corps.find("Pièce en file"), std::string::npos);
    EXPECT_EQ(page.code, 200);
    EXPECT_EQ(page.entete("content-type"), "text/html; charset=utf-8");
    EXPECT_TRUE(reste.empty());
    EXPECT_FALSE(lisibleDans(s, 100ms));  // still open, nothing more sent
    fermerSocket(s);
}

// Which answers leave the connection open for the next request, and which close it.
TEST_F(Persistance, LesReponsesQuiGardentOuFermentLaConnexion) {
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    struct Cas {
        const char* nom;
        std::string octets;
        int code;
        bool gardee;
    };
    const std::vector<Cas> cas = {
        {"HTTP/1.1 par défaut", getInfo(), 200, true},
        {"HTTP/1.1 et Connection: close", getInfo("Connection: close\r\n"), 200, false},
        {"Connection: close parmi d'autres options, en capitales", getInfo("Connection: TE, CLOSE\r\n"), 200, false},
        {"HTTP/1.0 sans demande", "GET /api/wifi/info HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 200, false},
        {"HTTP/1.0 et Connection: keep-alive",
         "GET /api/wifi/info HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n\r\n", 200, true},
        {"sans version", "GET /api/wifi/info\r\nHost: 127.0.0.1\r\n\r\n", 200, false},
        {"HEAD, dont le corps suit quand même", "HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 200, false},
        {"méthode refusée", "PUT /api/wifi/mutate HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405, false},
        {"hôte étranger", "GET /api/wifi/info HTTP/1.1\r\nHost: piege.example\r\n\r\n", 403, false},
        {"fichier absent", "GET /assets/../index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 404, true},
        {"changement lu en entier", postJson("/api/wifi/mutate", {{"op_uuid", "op-garde"}}, jeton), 400, false},
        {"changement refusé avant son corps", postJson("/api/wifi/mutate", {{"op_uuid", "op-refuse"}}, "jeton-inconnu"),
         401, false},
        {"corps en morceaux, non lu",
         "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\nGE\r\n0\r\n\r\n",
         200, false},
    };
    for (const Cas& c : cas) {
        const int s = ouvrir();
        const auto reponse = demander(s, c.octets);
        EXPECT_EQ(reponse.code, c.code) << c.nom << "\n" << reponse.corps;
        EXPECT_EQ(reponse.entete("connection"), c.gardee ? "keep-alive" : "close") << c.nom;
        if (c.gardee) {
            EXPECT_FALSE(fermeeParLeServeur(s, kAttenteFermeture)) << c.nom;
            EXPECT_EQ(demander(s, getInfo()).code, 200) << c.nom;
        } else {
            EXPECT_TRUE(fermeeParLeServeur(s, kDelais.requete)) << c.nom;
        }
        fermerSocket(s);
    }
}

// A kept-alive connection that stays silent closes at the idle deadline; a request begun before it
// gets its own whole-request deadline, however slowly it comes within that.
TEST_F(Persistance, LEcheanceDInactiviteFermeEtChaqueRequeteASonPropreDelai) {
    const int silencieuse = ouvrir();
    ASSERT_EQ(demander(silencieuse, getInfo()).code, 200);
    const auto repondue = std::chrono::steady_clock::now();
    EXPECT_TRUE(fermeeParLeServeur(silencieuse, kDelais.inactivite + 1000ms));
    EXPECT_GE(std::chrono::steady_clock::now() - repondue, kDelais.inactivite - 50ms);
    fermerSocket(silencieuse);

    const int lente = ouvrir();
    ASSERT_EQ(demander(lente, getInfo()).code, 200);
    const std::string suivante = getInfo();
    // Its first byte just before the idle deadline, the rest in pieces until well past it.
    std::this_thread::sleep_for(kDelais.inactivite - 200ms);
    for (std::size_t i = 0; i < suivante.size(); i += suivante.size() / 4 + 1) {
        ASSERT_TRUE(envoyerTout(lente, suivante.substr(i, suivante.size() / 4 + 1)));
        std::this_thread::sleep_for(kDelais.inactivite / 2);
    }
    std::string reste;
    EXPECT_EQ(lireReponse(lente, reste).code, 200);
    fermerSocket(lente);
}

TEST_F(Persistance, LaDerniereRequetePermiseFermeLaConnexion) {
    const int s = ouvrir();
    const std::string requete = getInfo();
    for (unsigned i = 1; i < kMaxRequetesParConnexion; ++i) {
        const auto reponse = demander(s, requete);
        ASSERT_EQ(reponse.entete("connection"), "keep-alive") << i;
    }
    const auto derniere = demander(s, requete);
    EXPECT_EQ(derniere.code, 200);
    EXPECT_EQ(derniere.entete("connection"), "close");
    EXPECT_TRUE(fermeeParLeServeur(s, kDelais.requete));
    fermerSocket(s);
}

// A device holding its address's every place with idle kept-alive connections, or devices holding
// every place of the server, keep no one out: the oldest idle connection gives its place to the
// newcomer, which is answered. The idle deadline is long here, so that none ends while the places
// are being filled (slowly under ThreadSanitizer).
TEST(PersistanceAuComplet, DesConnexionsInactivesNeBloquentPasUnNouveauClient) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin(), {.requete = 10'000ms, .reponse = 10'000ms, .inactivite = 60'000ms});
    serveur.demarrer(snapshotDeBase());
    const auto ouvrir = [&](const std::string& adresse) {
        const int s = connecterDepuis(serveur.port(), adresse);
        EXPECT_GE(s, 0) << adresse;
        return s;
    };
    const auto remplir = [&](std::size_t nombre, const std::string& prefixe) {
        std::vector<int> tenues;
        for (std::size_t i = 0; i < nombre; ++i) {
            const int s = ouvrir(prefixe + std::to_string(i / kMaxConnexionsParAdresse + 1));
            EXPECT_EQ(demander(s, getInfo()).code, 200) << i;
            tenues.push_back(s);
        }
        EXPECT_EQ(connexionsEnCours(serveur.runtime()), nombre);
        return tenues;
    };
    const auto fermerToutes = [](std::vector<int>& sockets) {
        for (const int s : sockets) fermerSocket(s);
        sockets.clear();
    };

    std::vector<int> uneAdresse = remplir(kMaxConnexionsParAdresse, "127.0.10.");
    const int memeAppareil = ouvrir("127.0.10.1");
    EXPECT_EQ(demander(memeAppareil, getInfo()).code, 200);
    // The oldest of that address was the one closed.
    EXPECT_TRUE(fermeeParLeServeur(uneAdresse.front(), kAttenteFermeture));
    EXPECT_FALSE(fermeeParLeServeur(uneAdresse.back(), 0ms));
    fermerSocket(memeAppareil);
    fermerToutes(uneAdresse);
    ASSERT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) == 0; }, 2000ms));

    std::vector<int> toutes = remplir(kMaxConnexionsSimultanees, "127.0.11.");
    const auto reponse = envoyerBrut(serveur.port(), getInfo(), "127.0.12.1");
    EXPECT_EQ(reponse.code, 200);
    EXPECT_TRUE(fermeeParLeServeur(toutes.front(), kAttenteFermeture));
    // The stop still closes every kept-alive connection at once.
    const auto debut = std::chrono::steady_clock::now();
    serveur.arreter();
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 500ms);
    EXPECT_TRUE(fermeeParLeServeur(toutes.back(), kAttenteFermeture));
    fermerToutes(toutes);
}

}  // namespace
}  // namespace korvel::essai
