// The update transfer through WinHTTP, against a local HTTPS server that runs on the Linux side
// (serveur_https_essai.py, started by ctest before these tests): a real TLS exchange, with the
// server's certificate checked against the authority the server wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../maj/essai_maj.hpp"
#include "cryptographie/cryptographie.hpp"
#include "maj/installeur_maj.hpp"
#include "maj/transfert_https.hpp"
#include "systeme/texte_systeme.hpp"

namespace korvel {
namespace {

using namespace std::chrono_literals;

constexpr auto kAttenteMaxServeur = 20s;
constexpr std::string_view kHote = "korvel.test";

struct ServeurLocal {
    std::filesystem::path dossier;
    std::string port;
};

// Where the server wrote its port and authority, once it listens.
std::optional<ServeurLocal> serveurLocal() {
    const auto dossier = lireEnvironnementProcessus("KORVEL_ESSAI_HTTPS_DOSSIER");
    if (!dossier) return std::nullopt;
    const auto fichierPort = cheminUtf8(*dossier) / "port";
    const auto limite = std::chrono::steady_clock::now() + kAttenteMaxServeur;
    while (!std::filesystem::exists(fichierPort)) {
        if (std::chrono::steady_clock::now() > limite) return std::nullopt;
        std::this_thread::sleep_for(50ms);
    }
    return ServeurLocal{cheminUtf8(*dossier), essai::lireFichier(fichierPort)};
}

class TransfertWinHttp : public ::testing::Test {
protected:
    void SetUp() override {
        const auto trouve = serveurLocal();
        ASSERT_TRUE(trouve) << "serveur HTTPS local absent (KORVEL_ESSAI_HTTPS_DOSSIER)";
        serveur = *trouve;
        reseau.hoteSite = std::string(kHote);
        reseau.autoriteCertification = texteUtf8(serveur.dossier / "autorite.pem");
        const std::string vers = ":443:127.0.0.1:" + serveur.port;
        reseau.relaisConnexion = {std::string(kHote) + vers, "www." + std::string(kHote) + vers};
    }

    struct Recu {
        ReponseTransfert reponse;
        std::string corps;
        std::pair<std::uint64_t, std::uint64_t> derniereProgression{};
    };

    Recu transferer(const std::string& chemin, bool echecSurErreurHttp = true) const {
        Recu recu;
        DemandeTransfert demande{.url = "https://" + std::string(kHote) + chemin,
                                 .limite = 10s,
                                 .entetes = {},
                                 .echecSurErreurHttp = echecSurErreurHttp};
        demande.recevoir = [&](std::string_view morceau) {
            recu.corps += morceau;
            return true;
        };
        demande.progression = [&](std::uint64_t r, std::uint64_t t) { recu.derniereProgression = {r, t}; };
        recu.reponse = transfererHttps(reseau, demande);
        return recu;
    }

    ServeurLocal serveur;
    ReseauMaj reseau;
};

TEST_F(TransfertWinHttp, CorpsEntierProgressionEtNomDuSite) {
    const auto installeur = transferer("/installeur.exe");
    EXPECT_EQ(installeur.reponse.erreur, "");
    EXPECT_EQ(installeur.reponse.status, 200);
    EXPECT_EQ(installeur.corps.size(), 3000u);
    EXPECT_TRUE(installeur.corps.starts_with("MZ"));
    EXPECT_EQ(installeur.derniereProgression, (std::pair<std::uint64_t, std::uint64_t>{3000, 3000}));
    // Relayed to 127.0.0.1, the request still names the maker's host.
    EXPECT_EQ(transferer("/hote").corps, kHote);
}

// Redirects are followed on https only, a bounded number of times; an error status fails.
TEST_F(TransfertWinHttp, RedirectionsEtErreurs) {
    const auto suivie = transferer("/redirige");
    EXPECT_EQ(suivie.reponse.erreur, "");
    EXPECT_TRUE(suivie.corps.starts_with("MZ"));

    const struct {
        const char* chemin;
        long status;
    } refus[] = {{"/vers-http", 302}, {"/boucle", 302}, {"/absent", 404}};
    for (const auto& [chemin, status] : refus) {
        const auto recu = transferer(chemin);
        EXPECT_NE(recu.reponse.erreur, "") << chemin;
        EXPECT_EQ(recu.corps, "") << chemin;
    }
    EXPECT_EQ(transferer("/absent", false).corps, "absent");
}

TEST_F(TransfertWinHttp, CertificatDUneAutreAutoriteRefuse) {
    // The server's own certificate is no authority: nothing it signs is trusted.
    reseau.autoriteCertification = texteUtf8(serveur.dossier / "serveur.pem");
    const auto recu = transferer("/installeur.exe");
    EXPECT_EQ(recu.reponse.erreur, "certificat du serveur refusé");
    EXPECT_EQ(recu.corps, "");
}

TEST_F(TransfertWinHttp, AbandonArreteLeTransfert) {
    DemandeTransfert demande{.url = "https://korvel.test/installeur.exe", .limite = 10s};
    demande.abandonner = [] { return true; };
    EXPECT_NE(transfererHttps(reseau, demande).erreur, "");
}

// The whole update: download under the user's "Hélène" folder, checks, then the program started
// by its full path.
TEST_F(TransfertWinHttp, InstalleurTelechargeVerifieEtLance) {
    essai::EssaiMaj essai(reseau);
    const std::string installeur = "MZ" + [] {
        std::string reste;
        for (int i = 0; i < 2998; ++i) reste += static_cast<char>((i * 7) % 256);
        return reste;
    }();
    const std::string empreinte = enHexadecimal(sha256(installeur));
    const auto reponse =
        telechargerEtLancerInstalleur({"https://korvel.test/redirige", "setup.exe", empreinte}, essai.services);
    ASSERT_TRUE(reponse) << reponse.message();
    const auto chemin = essai.dossierMaj() / "setup.exe";
    EXPECT_EQ(reponse.valeur()["path"], texteUtf8(chemin));
    EXPECT_EQ(essai::lireFichier(chemin), installeur);
    EXPECT_EQ(*essai.lanceur.appels, (std::vector<std::vector<std::string>>{{texteUtf8(chemin)}}));

    const auto refuse = telechargerEtLancerInstalleur(
        {"https://korvel.test/redirige", "setup.exe", std::string(64, '0')}, essai.services);
    ASSERT_FALSE(refuse);
    EXPECT_EQ(refuse.message(), kMessageEmpreinteRefusee);
    EXPECT_FALSE(std::filesystem::exists(chemin));
}

}  // namespace
}  // namespace korvel
