// The server core over real loopback sockets: ports, routes and methods, request reading, the
// connection bound.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lan/http/fichiers_interface.hpp"
#include "lan/serveur.hpp"
#include "lan/systeme/boucle_reseau.hpp"
#include "serveur_essai.hpp"
#include "socket_essai.hpp"

namespace korvel::essai {
namespace {

using nlohmann::json;

// Every test gets a fresh directory and a server built on it but not yet started: nothing listens
// until the test calls demarrer, which also hands over the first snapshot.
class ServeurHttp : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    // Declared after dossier because members are built in declaration order and destroyed in
    // reverse: the directory exists before the server receives its path and outlives the server.
    ServeurEssai serveur{dossier.chemin()};
};

TEST_F(ServeurHttp, UnPortOccupeFaitPasserAuSuivantEtUrlBaseLeMontre) {
    // A port the system gives the occupant, so that no other program on the machine holds it.
    const int occupant = ouvrirSocketTcp();
    // Zero-initialised, so sin_port stays 0 and bind lets the system choose a free port.
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(occupant, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(::listen(occupant, 1), 0);
    socklen_t taille = sizeof adresse;
    // bind does not write the chosen port back, so it has to be read from the socket. Until this
    // call adresse still holds port 0.
    ASSERT_EQ(::getsockname(occupant, reinterpret_cast<sockaddr*>(&adresse), &taille), 0);
    const std::uint16_t base = ntohs(adresse.sin_port);

    const json statut = serveur.demarrer(snapshotDeBase(), base);
    // Closed only once the server has started. Released any earlier, the port would be free again
    // and the server could take it, leaving nothing to test.
    fermerSocket(occupant);
    EXPECT_TRUE(statut["actif"].get<bool>());
    // Not compared with base + 1: that port may be held by another program too, and the server may
    // then have moved further.
    EXPECT_NE(statut["port"].get<int>(), base);
    EXPECT_EQ(statut["ip"], "127.0.0.1");  // no probe answered in the tests
    EXPECT_EQ(statut["url_base"], "http://127.0.0.1:" + std::to_string(statut["port"].get<int>()));
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
}

// The refusal names the call that failed, the first thing a report of a busy port needs.
TEST(EcouteurTcp, UnPortOccupeEstRefuseEnNommantLAppel) {
    BoucleReseau premiere(1, 1), seconde(1, 1);
    const auto ouvert = premiere.ecouter(0);
    ASSERT_TRUE(ouvert) << ouvert.message();
    // Port 0 was asked for, so the number to collide with is known only after listening has begun.
    const auto port = premiere.portEcoute();
    ASSERT_TRUE(port);
    // premiere is still alive and listening here, which is what makes the second bind fail.
    const auto second = seconde.ecouter(port.valeur());
    ASSERT_FALSE(second);
#ifdef _WIN32
    // Winsock's own code and text (wine answers "access denied" where Windows says "in use").
    EXPECT_TRUE(second.message().starts_with("bind : ")) << second.message();
#else
    EXPECT_EQ(second.message(), "bind : " + std::make_error_code(std::errc::address_in_use).message());
#endif
}

TEST_F(ServeurHttp, DemarrerDeuxFoisAppliqueLeSnapshotSansSecondEcouteur) {
    const json premier = serveur.demarrer(snapshotDeBase());
    json snapshot = snapshotDeBase();
    snapshot["structure"]["nomOrganisme"] = "Nouveau nom";
    // The port asked for is five above the first one. Getting the first port back shows that the
    // running listener was kept and the requested port ignored.
    const json second = serveur.demarrer(snapshot, premier["port"].get<std::uint16_t>() + 5);
    EXPECT_EQ(second["port"], premier["port"]);
    // The repeated start counts as one snapshot push: the revision moves by exactly one and the
    // new name is served at once.
    EXPECT_EQ(second["revision"], premier["revision"].get<int>() + 1);
    EXPECT_EQ(serveur.get("/api/wifi/info").json()["structure_nom"], "Nouveau nom");
}

TEST_F(ServeurHttp, ArretPuisRedemarrageDansLeMemeProcessus) {
    serveur.demarrer(snapshotDeBase());
    serveur.commande("arreter_serveur_wifi");
    // The server was already stopped by the command, so this second stop must leave the state
    // unchanged: inactive, with an empty url_base, and ready to start again.
    serveur.arreter();
    EXPECT_FALSE(serveur.commande("etat_serveur_wifi")["actif"].get<bool>());
    EXPECT_EQ(serveur.commande("etat_serveur_wifi")["url_base"], "");
    const json statut = serveur.demarrer(snapshotDeBase());
    EXPECT_TRUE(statut["actif"].get<bool>());
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
}

TEST_F(ServeurHttp, InformationDuPoste) {
    serveur.demarrer(snapshotDeBase());
    const auto reponse = serveur.get("/api/wifi/info");
    // Compared as raw text, which pins the compact form and the ascending key order as well as the
    // values. Revision 2 is what a server shows right after its first start.
    EXPECT_EQ(reponse.corps, R"({"app_nom":"KORVEL Scenarel Pro","app_version":"2.1.0","mode_principal":true,)"
                             R"("ok":true,"revision":2,"structure_nom":"Compagnie du Fleuve"})");
    json sansNom = snapshotDeBase();
    // A name of the wrong type, here the number 12, is treated like a missing one and gives the
    // default name instead of an error.
    sansNom["structure"] = {{"nomOrganisme", 12}};
    serveur.pousserSnapshot(sansNom);
    EXPECT_EQ(serveur.get("/api/wifi/info").json()["structure_nom"], "Mon Entreprise");
}

TEST_F(ServeurHttp, MethodesEtChemins) {
    serveur.demarrer(snapshotDeBase());
    struct Cas {
        std::string ligne;
        int code;
        std::string type;   // empty: not checked
        std::string corps;  // "<page>": the marked page
    };
    const std::string page = "<page>";
    // The method is matched without regard to case, but the path is not: "get" reaches the API
    // while "/API/wifi/info" falls through to the page. So do a GET on a POST route, a HEAD, and a
    // path whose file does not exist. A ".." segment gives 404 even when it is percent-encoded or
    // would resolve to /index.html. Other methods give 405, except OPTIONS, which gets an empty
    // 204.
    const std::vector<Cas> cas = {
        {"get /api/wifi/info HTTP/1.1", 200, "application/json; charset=utf-8", ""},
        {"GET /API/wifi/info HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /api/wifi/login HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"HEAD /api/wifi/info HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"PUT /api/wifi/mutate HTTP/1.1", 405, "text/plain", "Method Not Allowed"},
        {"DELETE / HTTP/1.1", 405, "text/plain", "Method Not Allowed"},
        {"POST /api/wifi/info HTTP/1.1", 405, "text/plain", "Method Not Allowed"},
        {"POST /index.html HTTP/1.1", 405, "text/plain", "Method Not Allowed"},
        {"OPTIONS /api/wifi/mutate HTTP/1.1", 204, "text/plain", ""},
        {"GET / HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /rejoindre-equipe?invite=123456 HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /rejoindre-equipe/ HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /rejoindre%2Dequipe HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /parametres HTTP/1.1", 200, "text/html; charset=utf-8", page},
        {"GET /assets/../index.html HTTP/1.1", 404, "text/plain", "Not Found"},
        {"GET /%2E%2E/secret.txt HTTP/1.1", 404, "text/plain", "Not Found"},
        {"GET /icones/menu.svg HTTP/1.1", 200, "image/svg+xml", ""},
        {"GET /icones/menu HTTP/1.1", 200, "text/html; charset=utf-8", page},
    };
    for (const auto& c : cas) {
        // The request line goes out byte for byte, so odd case, percent escapes and dot segments
        // reach the server as written in the table.
        const auto reponse = envoyerBrut(serveur.port(), c.ligne + "\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(reponse.code, c.code) << c.ligne;
        if (!c.type.empty()) {
            EXPECT_EQ(reponse.entete("content-type"), c.type) << c.ligne;
        }
        if (c.corps == page) {
            // The marker has to sit immediately before the closing head tag; finding it elsewhere
            // in the page would not count.
            EXPECT_NE(reponse.corps.find(std::string(kMetaHoteWifi) + "</head>"), std::string::npos) << c.ligne;
        } else if (!c.corps.empty() || c.code == 204) {
            // An empty expected body normally means "not checked", as for the SVG. The 204 is the
            // exception: there the body really must be empty.
            EXPECT_EQ(reponse.corps, c.corps) << c.ligne;
        }
        // Holds for every row, the HEAD and the 204 included: the announced length is the number
        // of body bytes received.
        EXPECT_EQ(reponse.entete("content-length"), std::to_string(reponse.corps.size())) << c.ligne;
    }
}

TEST_F(ServeurHttp, SixEntetesExactementEtLaRaison) {
    serveur.demarrer(snapshotDeBase());
    // A JSON answer and the page alike: no other site may frame either.
    for (const std::string cible : {"/api/wifi/snapshot", "/"}) {
        // No token is sent, so the snapshot route answers 401 while the page answers 200. One loop
        // thus covers a refusal and a success.
        const auto reponse = serveur.get(cible);
        EXPECT_EQ(reponse.ligneStatut, cible == "/" ? "HTTP/1.1 200 OK" : "HTTP/1.1 401 Unauthorized");
        // Comparing whole lists makes the test fail on an extra header, a missing one, a changed
        // order or a different case in a name.
        EXPECT_EQ(reponse.nomsEntetes,
                  (std::vector<std::string>{"Content-Type", "Content-Length", "Cache-Control", "Connection",
                                            "X-Frame-Options", "Content-Security-Policy"}));
        EXPECT_EQ(reponse.entete("cache-control"), "no-store");
        // The refusal closes; the page leaves the connection open for the next request.
        EXPECT_EQ(reponse.entete("connection"), cible == "/" ? "keep-alive" : "close");
        EXPECT_EQ(reponse.entete("x-frame-options"), "DENY");
        EXPECT_EQ(reponse.entete("content-security-policy"), "frame-ancestors 'none'");
    }
}

TEST_F(ServeurHttp, LongueurDeContenuInvalideIgnoreLeCorps) {
    serveur.demarrer(snapshotDeBase());
    const std::string corps = R"({"code":"123456"})";
    // "12a" is not a length, yet the request is neither dropped nor left waiting for more bytes.
    // It ends as a join that found no invitation: 404 with the usual message.
    const auto reponse = envoyerBrut(
        serveur.port(),
        "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 12a\r\n\r\n" + corps);
    EXPECT_EQ(reponse.code, 404);
    EXPECT_EQ(reponse.json()["erreur"], "Code d'invitation introuvable sur l'appareil maître.");
}

TEST_F(ServeurHttp, JetonBearerVideEstUnJetonManquant) {
    serveur.demarrer(snapshotDeBase());
    // A Bearer scheme with nothing after it, another scheme and no header at all share one answer,
    // so a client handles a single "missing token" case.
    for (const char* entete : {"Authorization: Bearer \r\n", "Authorization: Basic abc\r\n", ""}) {
        const auto reponse =
            envoyerBrut(serveur.port(), std::string("GET /api/wifi/snapshot HTTP/1.1\r\n") + entete + "\r\n");
        EXPECT_EQ(reponse.code, 401) << entete;
        EXPECT_EQ(reponse.json()["erreur"], "Jeton de session manquant.") << entete;
    }
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    // Header name and scheme are accepted in lower case, and the spaces around the token are
    // trimmed before it is looked up.
    const auto minuscule = envoyerBrut(
        serveur.port(), "GET /api/wifi/snapshot HTTP/1.1\r\nauthorization:   bearer " + jeton + "  \r\n\r\n");
    EXPECT_EQ(minuscule.code, 200);
}

TEST_F(ServeurHttp, RequetesIrrecevablesFermeesSansReponse) {
    serveur.demarrer(snapshotDeBase());
    // In turn: a request line of one word, an empty request line, and 70,000 header bytes with no
    // line end. The last never completes, so the server has to give up on size instead of waiting
    // for the blank line.
    for (const std::string& octets : {std::string("GET\r\n\r\n"), std::string("\r\n\r\n"),
                                      std::string("GET / HTTP/1.1\r\n") + std::string(70'000, 'a')}) {
        const auto reponse = envoyerBrut(serveur.port(), octets);
        // Code 0 means that no response was received. The message is cut to 20 bytes so that a
        // failure does not print the long case.
        EXPECT_EQ(reponse.code, 0) << octets.substr(0, 20);
    }
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
}

TEST_F(ServeurHttp, LesConnexionsSimultaneesSontBorneesEnToutEtParAdresse) {
    serveur.demarrer(snapshotDeBase());
    // One deadline shared by both waits below, so a server that never reaches the expected count
    // fails the test instead of hanging it.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    // A client's connect can succeed before the server's own thread has counted the connection,
    // hence the polling. The count is read again at the end, so the caller's equality check also
    // catches one that went too high.
    const auto attendreEnCours = [&](std::size_t nombre) {
        while (connexionsEnCours(serveur.runtime()) < nombre && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return connexionsEnCours(serveur.runtime());
    };
    // One device fills its own share: a further connection from it is closed unanswered, while
    // another device is still served.
    std::vector<int> inactives;
    for (std::size_t i = 0; i < kMaxConnexionsParAdresse; ++i)
        inactives.push_back(connecterDepuis(serveur.port(), "127.0.0.2"));
    ASSERT_EQ(attendreEnCours(kMaxConnexionsParAdresse), kMaxConnexionsParAdresse);
    EXPECT_EQ(envoyerBrut(serveur.port(), "GET /api/wifi/info HTTP/1.1\r\n\r\n", "127.0.0.2").code, 0);
    EXPECT_EQ(envoyerBrut(serveur.port(), "GET /api/wifi/info HTTP/1.1\r\n\r\n", "127.0.0.3").code, 200);

    // Several devices fill the server.
    for (std::size_t i = kMaxConnexionsParAdresse; i < kMaxConnexionsSimultanees; ++i)
        inactives.push_back(connecterDepuis(serveur.port(), "127.0.1." + std::to_string(i / kMaxConnexionsParAdresse)));
    ASSERT_EQ(attendreEnCours(kMaxConnexionsSimultanees), kMaxConnexionsSimultanees);
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 0);

    for (const int s : inactives) fermerSocket(s);
    int code = 0;
    // The server notices the closed sockets on its own time, so the first attempts may still be
    // refused. The loop retries until a place is free, for up to two seconds past the shared
    // deadline.
    while (code != 200 && std::chrono::steady_clock::now() < limite + std::chrono::seconds(2)) {
        code = serveur.get("/api/wifi/info").code;
        if (code != 200) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(code, 200);
}

TEST_F(ServeurHttp, UnLecteurLentNeBloquePasLesAutres) {
    json snapshot = snapshotDeBase();
    json& liste = snapshot["tables"]["creations_pieces_theatre"];
    // About 8 MB: more than the socket buffers can take, so the server has to wait for the reader.
    for (int i = 0; i < 2000; ++i)
        liste.push_back(enregistrement("id-" + std::to_string(i), 1, std::string(4000, 'x')));
    serveur.demarrer(snapshot);
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");

    // A client that asks for the whole snapshot and never reads it: its answer does not fit in the
    // socket buffers, so the server's write blocks until the write time-out.
    const int lent = ouvrirSocketTcp();
    const int petit = 4096;
    // Set before connect, because the receive window offered to the server is settled from this
    // buffer when the connection opens.
    tamponReception(lent, petit);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(serveur.port());
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(lent, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    const std::string demande = "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + jeton + "\r\n\r\n";
    ASSERT_EQ(::send(lent, demande.data(), demande.size(), 0), static_cast<ssize_t>(demande.size()));
    // Gives the server time to begin the answer and fill the buffers. Without the pause the change
    // below could be handled before the slow write has even started.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto debut = std::chrono::steady_clock::now();
    const auto reponse = serveur.muter(jeton, {{"op_uuid", "op-pendant-lecture-lente"},
                                               {"type", "upsert"},
                                               {"table", "creations_pieces_theatre"},
                                               {"record", enregistrement("nouveau", 1)}});
    EXPECT_EQ(reponse.code, 200);
    // A server that let the blocked write hold up other requests would keep this one waiting too.
    // The slow socket is closed only after this measurement, since closing it would end the
    // blocked write.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
    fermerSocket(lent);
}

}  // namespace
}  // namespace korvel::essai
