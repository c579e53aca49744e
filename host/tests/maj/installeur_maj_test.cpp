/*
 * Runs telechargerEtLancerInstalleur from request to launch against a local HTTPS server, then
 * checks its answer, the files left in the update folder, the launches recorded and the requests
 * the server saw. A path picks the server's behaviour through routeSite, while EssaiMaj supplies
 * the folder, the recording launcher and the progress events. The tests together fix the order of
 * the flow: address and digest first, then the folder, the transfer, the checks on the file and
 * last the launch. A failure up to the checks leaves no installer behind; a failed launch keeps
 * it.
 */
#include "maj/installeur_maj.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <future>
#include <system_error>

#include "essai_maj.hpp"
#include "serveur_https_essai.hpp"
#include "systeme/dossiers.hpp"
#include "systeme/texte_systeme.hpp"

namespace korvel {
namespace {

using essai::ReponseEssai;
using nlohmann::json;
using namespace std::chrono_literals;

// Bounds the waits on the background download. It must stay well under the 60 s pause of
// /lent.exe, or the closing test could pass because the server resumed.
constexpr auto kAttenteEvenement = 10s;

// Gives 3000 bytes, "MZ" and then 2998 filler bytes from i * 7 cut to one byte (0, 7, 14 and so
// on). The content is the same on every run and holds zero bytes, so a transfer that treated it as
// C text would show.
std::string installeurEssai() {
    std::string octets = "MZ";
    for (int i = 0; octets.size() < 3000; ++i) octets += static_cast<char>(i * 7);
    return octets;
}

// Returns 64 lower-case hex digits. EVP_Digest sets longueur to the 32 bytes SHA-256 produces, and
// the loop stops there because the rest of the larger buffer is never written.
std::string sha256Hex(const std::string& octets) {
    unsigned char empreinte[EVP_MAX_MD_SIZE];
    unsigned int longueur = 0;
    EVP_Digest(octets.data(), octets.size(), empreinte, &longueur, EVP_sha256(), nullptr);
    std::string hex;
    // Two hex digits and the terminator that snprintf adds.
    char paire[3];
    for (unsigned int i = 0; i < longueur; ++i) {
        std::snprintf(paire, sizeof paire, "%02x", empreinte[i]);
        hex += paire;
    }
    return hex;
}

// Must stay above kEmpreinte: globals of one source file are initialised in the order they are
// defined, and the digest is computed from these bytes.
const std::string kInstalleur = installeurEssai();
const std::string kEmpreinte = sha256Hex(kInstalleur);

// Any target not listed gets the 404 at the end, which is how /absent.exe fails.
ReponseEssai routeSite(const std::string& cible) {
    if (cible == "/installeur.exe") return {.corps = kInstalleur};
    if (cible == "/redirige")
        return {.status = 302, .entetes = {{"Location", "https://www.korvel.test/installeur.exe"}}};
    if (cible == "/vers-http") return {.status = 302, .entetes = {{"Location", "http://korvel.test/installeur.exe"}}};
    // 2028 bytes, so the page is longer than the installer's minimum size and has to be refused
    // for its content.
    if (cible == "/page.html") return {.corps = "<!doctype html><html>" + std::string(2000, ' ') + "</html>"};
    // One byte under the minimum, yet it still begins with "MZ", so only the size can refuse it.
    if (cible == "/petit.exe") return {.corps = kInstalleur.substr(0, kTailleMinInstalleur - 1)};
    // Sends 1000 of the 3000 bytes and then holds the rest for 60 s, which leaves the client in
    // the middle of a transfer.
    if (cible == "/lent.exe") return {.corps = kInstalleur, .octetsAvantPause = 1000, .pause = 60s};
    return {.status = 404, .corps = "<html>Page introuvable</html>"};
}

// The file name is fixed to setup.exe, the name the tests then look for in the update folder. The
// digest defaults to the right one, so a case spells it out only to make it wrong.
DemandeInstalleur demande(const std::string& chemin, std::string sha256 = kEmpreinte) {
    return {"https://korvel.test" + chemin, "setup.exe", std::move(sha256)};
}

// One request combines a redirect, a name that does not end in .exe, and a digest in capitals with
// spaces and a newline around it. All must be accepted, with the digest coming back in its plain
// lower-case form.
TEST(InstalleurMaj, InstalleurVerifieConfieAuSystemeEtGardeDansLeDossier) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    std::string empreinteMajuscules = kEmpreinte;
    for (auto& c : empreinteMajuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const auto reponse = telechargerEtLancerInstalleur(
        {"https://korvel.test/redirige", "setup.msi", "  " + empreinteMajuscules + "\n"}, essai.services);
    ASSERT_TRUE(reponse) << reponse.message();
    // setup.msi gains .exe rather than having its ending replaced.
    const auto chemin = essai.dossierMaj() / "setup.msi.exe";
    EXPECT_EQ(
        reponse.valeur(),
        (json{{"ok", true}, {"path", chemin.string()}, {"sha256", kEmpreinte}, {"message", kMessageInstalleurLance}}));
    EXPECT_TRUE(
        std::string(kMessageInstalleurLance).starts_with("Installeur Windows vérifié (SHA-256 conforme) et lancé."));
    EXPECT_EQ(essai::lireFichier(chemin), kInstalleur);
    // Compares the whole record, so a second launch or an extra argument would fail too.
    EXPECT_EQ(*essai.lanceur.appels, (std::vector<std::vector<std::string>>{{"xdg-open", texteUtf8(chemin)}}));
    // The redirect makes the client send more than one request, and the header has to be on each
    // of them.
    for (const auto& requete : serveur.requetes())
        EXPECT_NE(requete.find("User-Agent: KORVEL-App/2.1\r\n"), std::string::npos) << requete;

    const auto evenements = essai.evenements();
    // An assertion that stops the test, since back() below is undefined on an empty list.
    ASSERT_FALSE(evenements.empty());
    // Progress may repeat a value but never go back, and it must finish on 3000 of 3000 bytes.
    std::uint64_t precedent = 0;
    for (const auto& evenement : evenements) {
        EXPECT_EQ(evenement.nom, "korvel-maj-progression");
        EXPECT_GE(evenement.detail["recu_octets"].get<std::uint64_t>(), precedent);
        precedent = evenement.detail["recu_octets"];
    }
    EXPECT_EQ(evenements.back().detail,
              (json{{"recu_octets", kInstalleur.size()}, {"total_octets", kInstalleur.size()}}));
}

TEST(InstalleurMaj, ChaqueEchecSupprimeLeFichierEtNeLanceRien) {
    essai::ServeurHttpsEssai serveur(routeSite);
    auto reseauLent = serveur.reseau();
    // Far shorter than the 60 s pause of /lent.exe, so the time limit is what ends that transfer.
    reseauLent.limiteTelechargement = 300ms;
    struct Cas {
        const char* nom;
        ReseauMaj reseau;
        DemandeInstalleur demande;
        std::string_view message;
    };
    // The expected messages separate three outcomes: a file that arrived but is no installer, a
    // proper installer with another digest, and a transfer that did not complete.
    const Cas cas[] = {
        {"page HTML au statut 200", serveur.reseau(), demande("/page.html"), kMessageInstalleurInvalide},
        {"moins de 1024 octets", serveur.reseau(), demande("/petit.exe"), kMessageInstalleurInvalide},
        {"empreinte différente", serveur.reseau(), demande("/installeur.exe", sha256Hex("autre")),
         kMessageEmpreinteRefusee},
        {"statut d'erreur HTTP", serveur.reseau(), demande("/absent.exe"), kMessageTelechargementInterrompu},
        {"redirection vers http", serveur.reseau(), demande("/vers-http"), kMessageTelechargementInterrompu},
        {"réseau coupé", essai::reseauSansServeur(), demande("/installeur.exe"), kMessageTelechargementInterrompu},
        {"limite de temps", reseauLent, demande("/lent.exe"), kMessageTelechargementInterrompu},
    };
    for (const auto& c : cas) {
        // A new folder and a new launch record for each case, so nothing carries over; the server
        // alone is shared.
        essai::EssaiMaj essai(c.reseau);
        // A file left by an earlier run goes too: only a verified installer may stay.
        std::filesystem::create_directories(essai.dossierMaj());
        // Uses the name the request asks for and valid content. The empty folder checked below
        // therefore proves a deletion, not merely that nothing was written.
        essai::ecrireFichier(essai.dossierMaj() / "setup.exe", kInstalleur);

        const auto reponse = telechargerEtLancerInstalleur(c.demande, essai.services);
        ASSERT_FALSE(reponse) << c.nom;
        EXPECT_EQ(reponse.message(), c.message) << c.nom;
        EXPECT_TRUE(essai::nomsDans(essai.dossierMaj()).empty()) << c.nom;
        EXPECT_TRUE(essai.lanceur.appels->empty()) << c.nom;
    }
    const auto requetes = serveur.requetes();
    // Counted over the whole table, because the server keeps the requests of all its cases.
    EXPECT_EQ(std::count_if(requetes.begin(), requetes.end(),
                            [](const std::string& requete) { return requete.starts_with("GET /installeur.exe"); }),
              1)
        << "seule l'empreinte différente télécharge l'installeur ; la redirection vers http n'est pas suivie";
}

TEST(InstalleurMaj, RefusAvantToutTransfert) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    struct Cas {
        DemandeInstalleur demande;
        std::string_view message;
    };
    // The third address has the expected host only as a prefix of another one. The digests have
    // 63, 65 and 0 characters, so a length off by one is refused and an empty digest does not mean
    // "skip the check".
    const Cas cas[] = {
        {{"https://exemple.com/installeur.exe", "setup.exe", kEmpreinte}, kMessageTelechargementRefuse},
        {{"http://korvel.test/installeur.exe", "setup.exe", kEmpreinte}, kMessageTelechargementRefuse},
        {{"https://korvel.test.exemple.com/installeur.exe", "setup.exe", kEmpreinte}, kMessageTelechargementRefuse},
        {demande("/installeur.exe", kEmpreinte.substr(1)), kMessageEmpreinteInvalide},
        {demande("/installeur.exe", kEmpreinte + "0"), kMessageEmpreinteInvalide},
        {demande("/installeur.exe", ""), kMessageEmpreinteInvalide},
    };
    for (const auto& c : cas) {
        const auto reponse = telechargerEtLancerInstalleur(c.demande, essai.services);
        ASSERT_FALSE(reponse) << c.demande.url;
        EXPECT_EQ(reponse.message(), c.message) << c.demande.url << " " << c.demande.sha256Attendu;
    }
    // Checked once after all the cases: a refusal comes before any connection and before the
    // folder is created.
    EXPECT_TRUE(serveur.requetes().empty());
    EXPECT_FALSE(std::filesystem::exists(essai.dossierMaj()));
}

TEST(InstalleurMaj, EchecDuLancementGardeLInstalleurVerifie) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    essai.lanceur.reponse = essai::programmeIntrouvable();
    // The constructor of EssaiMaj already took a launcher, so another is taken now that the
    // failing answer is set.
    essai.services.lanceur = essai.lanceur.lanceur();

    const auto reponse = telechargerEtLancerInstalleur(demande("/installeur.exe"), essai.services);
    ASSERT_FALSE(reponse);
    EXPECT_EQ(reponse.message(), "Ouverture de l'installeur impossible : posix_spawnp : No such file or directory");
    // The checks had passed by then, so unlike a failed transfer this failure leaves the file in
    // place.
    EXPECT_EQ(essai::lireFichier(essai.dossierMaj() / "setup.exe"), kInstalleur);
}

TEST(InstalleurMaj, DossierInaccessibleRefuseAvecLaRaisonDuSysteme) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    // A regular file stands where the data folder should be, so no folder can be created beneath
    // it.
    const auto fichier = essai.donnees / "pas-un-dossier";
    essai::ecrireFichier(fichier, "x");
    essai.services.environnement = [fichier](const char* nom) -> std::optional<std::string> {
        if (std::string_view(nom) == "LOCALAPPDATA") return fichier.string();
        return std::nullopt;
    };

    const auto reponse = telechargerEtLancerInstalleur(demande("/installeur.exe"), essai.services);
    ASSERT_FALSE(reponse);
    EXPECT_TRUE(reponse.message().starts_with("Dossier updates inaccessible : ")) << reponse.message();
    // Some reason must follow the prefix. Its wording comes from the system, so the test does not
    // compare it.
    EXPECT_GT(reponse.message().size(), std::string("Dossier updates inaccessible : ").size());
    // The folder is prepared before the transfer, so no byte is requested when there is nowhere to
    // put it.
    EXPECT_TRUE(serveur.requetes().empty());
}

// Closing the window must not wait for a transfer that may last minutes.
TEST(InstalleurMaj, FermetureDeLaFenetreInterromptLeTelechargement) {
    essai::ServeurHttpsEssai serveur(routeSite);
    auto reseau = serveur.reseau();
    // Longer than every wait in this test, so the time limit cannot be what stops the download.
    reseau.limiteTelechargement = 120s;
    essai::EssaiMaj essai(reseau);

    // Declared after essai and serveur, which the task uses by reference. The future's destructor
    // waits for the task, so even an early return from the test keeps both alive until it ends.
    auto enCours = std::async(std::launch::async,
                              [&] { return telechargerEtLancerInstalleur(demande("/lent.exe"), essai.services); });
    const auto limite = std::chrono::steady_clock::now() + kAttenteEvenement;
    // Waits for received bytes, not just for an event, so that the page closes during the transfer
    // and not before it.
    const auto debutRecu = [&] {
        for (const auto& evenement : essai.evenements())
            if (evenement.detail["recu_octets"].get<std::uint64_t>() > 0) return true;
        return false;
    };
    while (!debutRecu() && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(20ms);
    // Asked again because the loop also ends when its deadline passes.
    ASSERT_TRUE(debutRecu());

    essai.services.page->fermer();
    // With 60 s of pause left on the server, an end within 10 s can only come from the closing.
    ASSERT_EQ(enCours.wait_for(kAttenteEvenement), std::future_status::ready);
    const auto reponse = enCours.get();
    ASSERT_FALSE(reponse);
    EXPECT_EQ(reponse.message(), kMessageTelechargementInterrompu);
    EXPECT_TRUE(essai::nomsDans(essai.dossierMaj()).empty());
}

// The Windows program's real installer, when the test command names it: the very file a user's
// update downloads must pass the flow's own checks (signature bytes, size, SHA-256).
TEST(InstalleurMaj, LeVraiInstalleurWindowsPasseLesControlesDeLaMiseAJour) {
    const auto fichier = lireEnvironnementProcessus("KORVEL_INSTALLEUR_WINDOWS");
    if (!fichier) GTEST_SKIP() << "KORVEL_INSTALLEUR_WINDOWS ne nomme aucun installeur";
    const std::string octets = essai::lireFichier(cheminUtf8(*fichier));
    // Refers to octets, which is declared first and so outlives the server's threads.
    essai::ServeurHttpsEssai serveur([&](const std::string& cible) {
        return cible == "/telechargements/installation.exe" ? ReponseEssai{.corps = octets}
                                                            : ReponseEssai{.status = 404};
    });
    essai::EssaiMaj essai(serveur.reseau());

    // The empty name makes the flow fall back on kNomInstalleurParDefaut, as the path checked
    // below shows.
    const auto reponse = telechargerEtLancerInstalleur(
        {"https://korvel.test/telechargements/installation.exe", "", sha256Hex(octets)}, essai.services);
    ASSERT_TRUE(reponse) << reponse.message();
    const auto chemin = essai.dossierMaj() / std::string(kNomInstalleurParDefaut);
    EXPECT_EQ(essai::lireFichier(chemin), octets);
    EXPECT_EQ(*essai.lanceur.appels, (std::vector<std::vector<std::string>>{{"xdg-open", texteUtf8(chemin)}}));
}

}  // namespace
}  // namespace korvel
