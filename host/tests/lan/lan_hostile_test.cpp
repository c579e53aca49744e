// A hostile or careless device on the same Wi-Fi, over real loopback sockets: slow senders and
// readers, guessed invitation codes and PINs, pages of other sites, large bodies. Each 127.x.y.z
// source address stands for one device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "../sous_wine.hpp"
#include "lan/etat/frein_identification.hpp"
#include "lan/etat/frein_rejoindre.hpp"
#include "lan/routeur.hpp"
#include "lan/serveur.hpp"
#include "serveur_essai.hpp"
#include "socket_essai.hpp"

#ifdef _WIN32
#include <tlhelp32.h>
#endif

namespace korvel::essai {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr DelaisConnexion kDelaisCourts{.requete = 1000ms, .reponse = 1000ms};

std::string lireTout(int s) {
    std::string brut;
    char tampon[65536];
    while (true) {
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        if (n <= 0) return brut;
        brut.append(tampon, static_cast<std::size_t>(n));
    }
}

std::size_t filsDuProcessus() {
#ifdef _WIN32
    // Windows lists every thread of the system; this process's are counted.
    const HANDLE liste = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    std::size_t fils = 0;
    THREADENTRY32 fil{};
    fil.dwSize = sizeof fil;
    for (bool encore = ::Thread32First(liste, &fil); encore; encore = ::Thread32Next(liste, &fil))
        if (fil.th32OwnerProcessID == ::GetCurrentProcessId()) ++fils;
    ::CloseHandle(liste);
    return fils;
#else
    const auto taches = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(taches), end(taches)));
#endif
}

class Hostile : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    ServeurEssai serveur{dossier.chemin(), kDelaisCourts};

    ReponseBrute postDepuis(const std::string& adresse, const std::string& chemin, const json& corps,
                            const std::string& entetes = "Content-Type: application/json\r\n") {
        const std::string texte = corps.dump();
        return envoyerBrut(serveur.port(),
                           "POST " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entetes +
                               "Content-Length: " + std::to_string(texte.size()) + "\r\n\r\n" + texte,
                           adresse);
    }
};

TEST_F(Hostile, UnClientQuiEnvoieGoutteAGoutteEstFermeALEcheanceDeSaRequete) {
    serveur.demarrer(snapshotDeBase());
    const int lent = connecterDepuis(serveur.port(), "127.0.0.2");
    const auto debut = std::chrono::steady_clock::now();
    // One byte every 200 ms: each read alone is quick, the request never ends.
    const std::string octets = "GET /api/wifi/info HTTP/1.1\r\nX-Lent: " + std::string(100, 'a');
    bool ferme = false;
    for (const char c : octets) {
        if (!envoyerTout(lent, std::string_view(&c, 1))) {
            ferme = true;
            break;
        }
        std::this_thread::sleep_for(200ms);
        if (lireOctetSansAttendre(lent) == 0) {
            ferme = true;
            break;
        }
    }
    fermerSocket(lent);
    EXPECT_TRUE(ferme);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 4s);
}

// A body that stops coming before its announced length is handled as it is at the request's
// deadline, as when the client closes its side: the client gets an answer, not a silent close.
TEST_F(Hostile, UnCorpsInacheveEstTraiteTelQuelALEcheance) {
    serveur.demarrer(snapshotDeBase());
    const int s = connecterDepuis(serveur.port(), "127.0.0.2");
    ASSERT_TRUE(envoyerTout(s,
                            "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Type: application/json\r\n"
                            "Content-Length: 100\r\n\r\n{\"code\":\"12"));
    const auto debut = std::chrono::steady_clock::now();
    const std::string brut = lireTout(s);
    ::close(s);
    // Cut short, the body is no JSON: the route sees no code, and finds none.
    EXPECT_EQ(brut.substr(0, 22), "HTTP/1.1 404 Not Found");
    EXPECT_GE(std::chrono::steady_clock::now() - debut, kDelaisCourts.requete - 100ms);
}

TEST_F(Hostile, LArretFermeAussitotLesConnexionsOuvertes) {
    serveur.demarrer(snapshotDeBase());
    std::vector<int> inactives;
    for (int i = 0; i < 3; ++i) inactives.push_back(connecterDepuis(serveur.port(), "127.0.0.2"));
    ASSERT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) == 3; }, 2000ms));
    const auto debut = std::chrono::steady_clock::now();
    serveur.arreter();
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 500ms);
    for (const int s : inactives) fermerSocket(s);
}

// Connections that follow each other closely are also taken by the threads that have just
// answered, not only by the accept loop: none may be lost on the way, and a stop in the middle of
// such a stream (answered requests and empty connections reopened at once) still ends every
// connection at once and gives the same port back.
TEST_F(Hostile, UnFluxDeConnexionsEstServiEnEntierEtLArretLeCoupeAussitot) {
    serveur.demarrer(snapshotDeBase());
    const std::uint16_t port = serveur.port();
    std::atomic<int> reussies{0};
    const auto demandeur = [&](const std::atomic<bool>& continuer, int requetes) {
        for (int i = 0; i < requetes && continuer.load(); ++i)
            if (serveur.get("/api/wifi/info").code == 200) ++reussies;
    };
    const std::atomic<bool> toujours{true};
    {
        std::vector<std::jthread> demandeurs;
        for (int c = 0; c < 4; ++c) demandeurs.emplace_back(demandeur, std::cref(toujours), 150);
    }
    EXPECT_EQ(reussies.load(), 4 * 150);

    reussies = 0;
    std::atomic<bool> continuer{true};
    std::vector<std::jthread> clients;
    for (int c = 0; c < 2; ++c) clients.emplace_back(demandeur, std::cref(continuer), 1'000'000);
    for (int c = 0; c < 2; ++c)
        clients.emplace_back([&] {
            while (continuer.load()) {
                const int vide = connecterDepuis(port, "127.0.0.3");
                if (vide < 0) continue;
                char octet;
                (void)::recv(vide, &octet, 1, 0);  // until the server closes it
                fermerSocket(vide);
            }
        });
    // Not an assertion: the clients must be told to end before they are joined.
    EXPECT_TRUE(attendreQue([&] { return reussies.load() >= 50; }, 5000ms));
    const auto debut = std::chrono::steady_clock::now();
    serveur.arreter();
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 500ms);
    EXPECT_EQ(connexionsEnCours(serveur.runtime()), 0u);
    continuer = false;
    clients.clear();
    EXPECT_EQ(serveur.demarrer(snapshotDeBase(), port)["port"], port);
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
}

TEST_F(Hostile, UnLecteurQuiNeLitPasEstFermeALEcheanceDeSaReponse) {
    if (essai::sousWine())
        GTEST_SKIP() << "sous wine, la connexion reste comptée après l'échéance de la réponse : à vérifier sur un vrai "
                        "PC Windows";
    json snapshot = snapshotDeBase();
    for (int i = 0; i < 1000; ++i)
        snapshot["tables"]["creations_pieces_theatre"].push_back(
            enregistrement("id-" + std::to_string(i), 1, std::string(4000, 'x')));
    serveur.demarrer(snapshot);
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    const int lent = connecterDepuis(serveur.port(), "127.0.0.2");
    const int petit = 4096;
    tamponReception(lent, petit);
    ASSERT_TRUE(envoyerTout(lent, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + jeton + "\r\n\r\n"));
    // The answer's deadline runs from its first byte. Before it, the server builds this revision's
    // 4 MB text once, which takes what the machine takes: about a second under ThreadSanitizer on a
    // half-busy machine, more on a busy one. Only the deadline is checked here, so the clock starts
    // when the first bytes arrive; the margin beyond the deadline is for the thread to be woken and
    // to give its place back.
    ASSERT_TRUE(lisibleDans(lent, 60'000ms));
    EXPECT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) == 0; }, kDelaisCourts.reponse + 2000ms));
    fermerSocket(lent);
}

// The event loop and its workers are the server's only threads: a stopped server leaves none
// behind, however many connections it served.
TEST(BoucleServeur, LArretNeLaisseAucunFil) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin(), kDelaisCourts);
    const std::size_t avant = filsDuProcessus();
    serveur.demarrer(snapshotDeBase());
    {
        std::vector<std::jthread> clients;
        for (int c = 0; c < 4; ++c)
            clients.emplace_back([&] {
                for (int i = 0; i < 20; ++i) EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
            });
    }
    EXPECT_GT(filsDuProcessus(), avant);
    serveur.arreter();
    EXPECT_EQ(filsDuProcessus(), avant);
}

// Slow or silent connections from several devices, each reopened as soon as the server closes it:
// they hold their places until their deadline, and a team member is still answered every time,
// quickly.
TEST(BoucleServeur, DesConnexionsLentesDeQuatreAppareilsNeBloquentPersonne) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin(), kDelaisCourts);
    serveur.demarrer(snapshotDeBase());
    std::atomic<bool> continuer{true};
    std::vector<std::jthread> attaquants;
    for (int appareil = 0; appareil < 4; ++appareil)
        for (std::size_t c = 0; c < kMaxConnexionsParAdresse; ++c)
            attaquants.emplace_back([&, appareil, c] {
                const std::string adresse = "127.0.9." + std::to_string(appareil + 1);
                while (continuer.load()) {
                    const int s = connecterDepuis(serveur.port(), adresse);
                    if (s < 0) {
                        std::this_thread::sleep_for(20ms);
                        continue;
                    }
                    // Half trickle a request head, half send nothing.
                    const std::string tete = "GET /api/wifi/info HTTP/1.1\r\nX-Lent: ";
                    for (std::size_t i = 0; continuer.load(); ++i) {
                        if (c % 2 == 0 && !envoyerTout(s, tete.substr(i % tete.size(), 1))) break;
                        if (lisibleDans(s, 200ms)) break;
                    }
                    fermerSocket(s);
                }
            });
    ASSERT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) >= 4 * kMaxConnexionsParAdresse; }, 5s));
    int servies = 0;
    std::chrono::steady_clock::duration pire{};
    constexpr int kDemandes = 20;
    for (int i = 0; i < kDemandes; ++i) {
        const auto debut = std::chrono::steady_clock::now();
        servies += serveur.get("/api/wifi/info").code == 200;
        pire = std::max(pire, std::chrono::steady_clock::now() - debut);
        std::this_thread::sleep_for(100ms);
    }
    continuer = false;
    attaquants.clear();
    EXPECT_EQ(servies, kDemandes);
    EXPECT_LT(pire, 1s);
}

// A device that uses all its places, each reconnecting the instant it has read its answer, is
// never refused: the place is free once the answer is written, not when the server's close ends.
TEST(BoucleServeur, UnePlaceRendueDesLaReponseEcriteResservitAussitot) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin(), kDelaisCourts);
    serveur.demarrer(snapshotDeBase());
    constexpr int kTours = 60;
    const std::string demande = "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::atomic<int> refusees{0};
    {
        std::vector<std::jthread> clients;
        for (std::size_t c = 0; c < kMaxConnexionsParAdresse; ++c)
            clients.emplace_back([&] {
                for (int tour = 0; tour < kTours; ++tour) {
                    const int s = connecterDepuis(serveur.port(), "127.0.10.1");
                    std::string reste;
                    if (s < 0 || !envoyerTout(s, demande) || lireReponse(s, reste).code != 200) ++refusees;
                    if (s >= 0) fermerSocket(s);
                }
            });
    }
    EXPECT_EQ(refusees.load(), 0);
}

// A thousand idle connections from many devices stay open together, and the server still answers.
TEST(BoucleServeur, MilleConnexionsOuvertesEnsemble) {
    DossierTemporaire dossier;
    ServeurEssai serveur(dossier.chemin(), {.requete = 30'000ms, .reponse = 1000ms});
    serveur.demarrer(snapshotDeBase());
    constexpr std::size_t kOuvertes = 1000;
    std::vector<int> inactives;
    for (std::size_t i = 0; i < kOuvertes; ++i) {
        const int s = connecterDepuis(serveur.port(), "127.0.8." + std::to_string(i / kMaxConnexionsParAdresse + 1));
        ASSERT_GE(s, 0) << i;
        inactives.push_back(s);
    }
    EXPECT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) == kOuvertes; }, 10s));
    EXPECT_EQ(serveur.get("/api/wifi/info").code, 200);
    for (const int s : inactives) fermerSocket(s);
}

// Bodies announced and never sent take nothing: logins and changes are answered at once meanwhile.
TEST_F(Hostile, DesCorpsAnnoncesJamaisEnvoyesNeFontPasAttendre) {
    serveur.demarrer(snapshotDeBase());
    std::vector<int> annonces;
    for (int i = 0; i < 8; ++i) {
        const int s = connecterDepuis(serveur.port(), "127.0.0.2");
        ASSERT_TRUE(envoyerTout(s,
                                "POST /api/wifi/login HTTP/1.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: 4194304\r\n\r\n"));
        annonces.push_back(s);
    }
    ASSERT_TRUE(attendreQue([&] { return connexionsEnCours(serveur.runtime()) == 8; }, 2000ms));
    const auto debut = std::chrono::steady_clock::now();
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    EXPECT_EQ(serveur
                  .muter(jeton, {{"op_uuid", "op-pendant-annonces"},
                                 {"type", "upsert"},
                                 {"table", "creations_pieces_theatre"},
                                 {"record", enregistrement("nouveau", 1)}})
                  .code,
              200);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 1s);
    EXPECT_EQ(serveur.runtime().connexions->corpsEnVol(), 0u);
    for (const int s : annonces) fermerSocket(s);
}

TEST_F(Hostile, LesLecteursDUneRevisionPartagentLeMemeTexte) {
    serveur.demarrer(snapshotDeBase());
    const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
    RequeteHttp lecture;
    lecture.methode = "GET";
    lecture.chemin = "/api/wifi/snapshot";
    lecture.jeton = jeton;
    const auto premiere = routerRequete(lecture, *serveur.runtime().partage, *serveur.runtime().services);
    const auto seconde = routerRequete(lecture, *serveur.runtime().partage, *serveur.runtime().services);
    ASSERT_TRUE(premiere.suite);
    EXPECT_EQ(premiere.suite.get(), seconde.suite.get());
    EXPECT_EQ(serialiserReponse(premiere).substr(serialiserReponse(premiere).find("\r\n\r\n") + 4),
              serveur.get("/api/wifi/snapshot", jeton).corps);
}

TEST_F(Hostile, UnChangementSansSessionEstRefuseAvantLaLectureDuCorps) {
    serveur.demarrer(snapshotDeBase());
    // The headers announce 4 MiB that never come: the refusal must not wait for them.
    const int s = connecterDepuis(serveur.port(), "127.0.0.2");
    ASSERT_TRUE(envoyerTout(s,
                            "POST /api/wifi/mutate HTTP/1.1\r\nContent-Type: application/json\r\n"
                            "Content-Length: 4194304\r\n\r\n{\"op_uuid\":"));
    delaiReception(s, 800ms);
    const std::string brut = lireTout(s);
    fermerSocket(s);
    EXPECT_EQ(brut.substr(0, 25), "HTTP/1.1 401 Unauthorized");
    EXPECT_NE(brut.find("Jeton de session manquant."), std::string::npos);
}

TEST_F(Hostile, LesCodesDInvitationEssayesSontFreinesParAdresseEtEnTout) {
    serveur.demarrer(snapshotDeBase());
    const auto essayer = [&](const std::string& adresse, int code) {
        return postDepuis(adresse, "/api/wifi/rejoindre", {{"code", std::to_string(100000 + code)}});
    };
    for (int i = 0; i < kEssaisRejoindreParAdresse; ++i) EXPECT_EQ(essayer("127.0.0.2", i).code, 404) << i;
    const auto freine = essayer("127.0.0.2", 99);
    EXPECT_EQ(freine.code, 429);
    EXPECT_EQ(freine.json()["erreur"],
              "Trop de codes d'invitation essayés depuis cet appareil ou ce réseau. Réessayez dans 12 secondes.");
    EXPECT_EQ(essayer("127.0.0.3", 0).code, 404);  // another device is not held up
    serveur.avancer(kRemplissageRejoindreMs);
    EXPECT_EQ(essayer("127.0.0.2", 0).code, 404);

    // Many addresses together exhaust the whole server's share.
    int refuses = 0;
    for (int i = 0; i < 2 * kEssaisRejoindreEnTout; ++i)
        refuses += essayer("127.0.2." + std::to_string(i / 4), i).code == 429;
    EXPECT_GE(refuses, kEssaisRejoindreEnTout - 4);
    EXPECT_EQ(essayer("127.0.3.1", 0).code, 429);
}

TEST_F(Hostile, LeFreinDesPinsNeBloquePasLeProprietaireDepuisUnAutreAppareil) {
    serveur.demarrer(snapshotDeBase());
    // The owner's own device has logged into the account before.
    ASSERT_EQ(
        postDepuis("127.0.0.3", "/api/wifi/login", {{"identifiant", "Directrice"}, {"pin_hash_hex", "pin-Directrice"}})
            .code,
        200);
    for (int i = 0; i < 8; ++i)
        postDepuis("127.0.0.2", "/api/wifi/login", {{"identifiant", "Directrice"}, {"pin_hash_hex", "faux"}});
    EXPECT_EQ(
        postDepuis("127.0.0.2", "/api/wifi/login", {{"identifiant", "Directrice"}, {"pin_hash_hex", "pin-Directrice"}})
            .code,
        401);
    EXPECT_EQ(
        postDepuis("127.0.0.3", "/api/wifi/login", {{"identifiant", "Directrice"}, {"pin_hash_hex", "pin-Directrice"}})
            .code,
        200);
}

// Guesses of one account's PIN from fifty addresses are counted together: only the account's few
// tries at once are checked, the others refused without looking at the PIN.
TEST_F(Hostile, LesPinsEssayesDeCinquanteAdressesSontComptesEnsemble) {
    serveur.demarrer(snapshotDeBase());
    int verifies = 0;
    for (int a = 0; a < 50; ++a)
        for (int essai = 0; essai < 2; ++essai) {
            const auto reponse = postDepuis("127.0.5." + std::to_string(a + 1), "/api/wifi/login",
                                            {{"identifiant", "Directrice"}, {"pin_hash_hex", "faux"}});
            verifies += reponse.json()["erreur"] == "Code PIN incorrect.";
        }
    EXPECT_EQ(verifies, static_cast<int>(kEssaisPinCompte));
}

TEST_F(Hostile, HoteOrigineEtTypeDeContenuDUnAutreSite) {
    serveur.demarrer(snapshotDeBase());
    const std::string port = std::to_string(serveur.port());
    const std::string corps = R"({"code":"000000"})";
    struct Cas {
        std::string entetes;
        int code;
    };
    const std::vector<Cas> cas = {
        {"Host: 127.0.0.1:" + port + "\r\nOrigin: http://127.0.0.1:" + port + "\r\nContent-Type: application/json\r\n",
         404},
        {"Host: localhost:" + port + "\r\nOrigin: http://localhost:" + port +
             "\r\nContent-Type: application/json; charset=utf-8\r\n",
         404},
        {"Host: 192.168.1.20:" + port + "\r\nContent-Type: Application/JSON\r\n", 404},
        // The machine's own name, as the system gives it, its first label, and either under ".local".
        {"Host: poste-regie.maison:" + port + "\r\nOrigin: http://poste-regie.maison:" + port +
             "\r\nContent-Type: application/json\r\n",
         404},
        {"Host: Poste-Regie.local:" + port + "\r\nOrigin: http://poste-regie.local:" + port +
             "\r\nContent-Type: application/json\r\n",
         404},
        {"Host: poste-regie\r\nContent-Type: application/json\r\n", 404},
        {"Host: poste-regie.maison.local.\r\nContent-Type: application/json\r\n", 404},
        {"Host: [::1]:" + port + "\r\nContent-Type: application/json\r\n", 404},
        {"Host: poste-regie.piege.example\r\nContent-Type: application/json\r\n", 403},
        {"Host: autre-poste.local\r\nContent-Type: application/json\r\n", 403},
        {"Host: .local\r\nContent-Type: application/json\r\n", 403},
        {"Host: poste-regie.local\r\nOrigin: http://piege.example\r\nContent-Type: application/json\r\n", 403},
        {"Content-Type: application/json\r\n", 404},  // no Host: not a browser
        {"Host: piege.example:" + port + "\r\nContent-Type: application/json\r\n", 403},
        {"Host: 127.0.0.1:" + port + "\r\nOrigin: http://piege.example\r\nContent-Type: application/json\r\n", 403},
        {"Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\nContent-Type: application/json\r\n", 403},
        {"Host: 127.0.0.1:" + port + "\r\nContent-Type: text/plain\r\n", 400},
        {"Host: 127.0.0.1:" + port + "\r\n", 400},
    };
    for (const auto& c : cas) {
        const auto reponse =
            envoyerBrut(serveur.port(), "POST /api/wifi/rejoindre HTTP/1.1\r\n" + c.entetes +
                                            "Content-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + corps);
        EXPECT_EQ(reponse.code, c.code) << c.entetes;
        EXPECT_TRUE(reponse.json().contains("erreur")) << c.entetes;
        serveur.avancer(kRemplissageRejoindreMs);  // each case as the first code tried
    }
    EXPECT_EQ(envoyerBrut(serveur.port(), "GET /api/wifi/info HTTP/1.1\r\nHost: piege.example\r\n\r\n").code, 403);
    EXPECT_EQ(envoyerBrut(serveur.port(), "GET / HTTP/1.1\r\nHost: piege.example\r\n\r\n").code, 403);
    EXPECT_EQ(envoyerBrut(serveur.port(), "GET / HTTP/1.1\r\nHost: poste-regie.local\r\n\r\n").code, 200);
}

// A logout reads no body: sent without a JSON type (a page closing in a hurry, a script), it still
// ends the caller's session.
TEST_F(Hostile, UneDeconnexionSansTypeJsonFinitLaSession) {
    serveur.demarrer(snapshotDeBase());
    for (const std::string type : {"", "Content-Type: text/plain\r\n"}) {
        const std::string jeton = serveur.connecter("gestion", "pin-gestion", "mdp-gestion");
        const auto reponse =
            envoyerBrut(serveur.port(), "POST /api/wifi/logout HTTP/1.1\r\nHost: 127.0.0.1\r\n" + type +
                                            "Authorization: Bearer " + jeton + "\r\nContent-Length: 0\r\n\r\n");
        EXPECT_EQ(reponse.code, 200) << type;
        EXPECT_EQ(serveur.get("/api/wifi/snapshot", jeton).code, 401) << type;
    }
}

}  // namespace
}  // namespace korvel::essai
