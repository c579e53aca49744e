/*
 * Exercises lireManifesteMaj against the local HTTPS server, then both update commands through the
 * command table. Three outcomes are kept apart. A forbidden address is a failed reply and sends
 * nothing; an exchange that breaks down is a successful reply with status 0, an empty body and a
 * reason; any completed answer passes through with its own status, even a 404. The caller
 * therefore has to read the status as well as the success of the reply.
 */
#include "maj/manifeste_maj.hpp"

#include <gtest/gtest.h>

#include "commun/json_compact.hpp"
#include "essai_maj.hpp"
#include "maj/commandes_maj.hpp"
#include "serveur_https_essai.hpp"

namespace korvel {
namespace {

using essai::ReponseEssai;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kManifeste = "https://korvel.test/wp-json/korvel/v2/update/manifest";
const std::string kCorpsManifeste = R"({"latest_version":"2.2.0","certified":true})";

ReponseEssai routeSite(const std::string& cible) {
    // The blank space around the body must be gone from the reply, which the first test compares
    // with the bare JSON.
    if (cible.starts_with("/wp-json/korvel/v2/update/manifest?app=x"))
        return {.status = 200, .corps = "\n  " + kCorpsManifeste + "\r\n"};
    if (cible.starts_with("/index.php"))
        return {.status = 302, .entetes = {{"Location", std::string(kManifeste) + "?app=x"}}};
    // Matched whole, unlike its neighbours: as a prefix it would also catch the "?lent" and
    // "?enorme" targets tested after it.
    if (cible == "/wp-json/korvel/v2/update/manifest")
        return {.status = 301, .entetes = {{"Location", "http://korvel.test/wp-json/korvel/v2/update/manifest"}}};
    // No byte count is given, so the pause falls between the head and the body.
    if (cible.starts_with("/wp-json/korvel/v2/update/manifest?lent")) return {.corps = "{}", .pause = 5s};
    // One byte over the accepted size, the smallest body that must be refused.
    if (cible.starts_with("/wp-json/korvel/v2/update/manifest?enorme"))
        return {.corps = std::string(kMaxCorpsManifeste + 1, ' ')};
    return {.status = 404, .corps = "<html>Page introuvable</html>"};
}

TEST(ManifesteMaj, ReponseDuServeurTransmiseTelleQuelleQuelQueSoitLeStatut) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());

    const std::string url = std::string(kManifeste) + "?app=x&current=2.1.0&platform=windows";
    const auto trouve = lireManifesteMaj(url, essai.services);
    ASSERT_TRUE(trouve) << trouve.message();
    EXPECT_EQ(trouve.valeur(), (json{{"status", 200}, {"body", kCorpsManifeste}, {"error", ""}}));
    const auto requete = serveur.requetes().at(0);
    EXPECT_TRUE(requete.starts_with("GET /wp-json/korvel/v2/update/manifest?app=x&current=2.1.0&platform=windows "))
        << requete;
    EXPECT_NE(requete.find("User-Agent: KORVEL-App/2.1\r\n"), std::string::npos) << requete;
    EXPECT_NE(requete.find("Accept: application/json\r\n"), std::string::npos) << requete;

    // No route knows "?autre", so this gets the 404, whose HTML body must come through unchanged.
    const auto absent = lireManifesteMaj(std::string(kManifeste) + "?autre", essai.services);
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent.valeur(), (json{{"status", 404}, {"body", "<html>Page introuvable</html>"}, {"error", ""}}));
}

TEST(ManifesteMaj, RedirectionSuivieEnHttpsSeulement) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());

    const auto suivie =
        lireManifesteMaj("https://www.korvel.test/index.php?rest_route=/korvel/v2/update/manifest", essai.services);
    ASSERT_TRUE(suivie);
    EXPECT_EQ(suivie.valeur(), (json{{"status", 200}, {"body", kCorpsManifeste}, {"error", ""}}));
    // One request for index.php and one for the manifest it redirects to.
    EXPECT_EQ(serveur.requetes().size(), 2u);

    const auto versHttp = lireManifesteMaj(kManifeste, essai.services);
    ASSERT_TRUE(versHttp);
    // Only the 301 itself was added to the two earlier requests; the http address it names was
    // never asked for here.
    EXPECT_EQ(serveur.requetes().size(), 3u);
    EXPECT_EQ(versHttp.valeur()["status"], 0);
    EXPECT_EQ(versHttp.valeur()["body"], "");
    // Refused by the protocol rule itself, not by a failing name lookup further on.
    EXPECT_NE(versHttp.valeur()["error"].get<std::string>().find("Protocol \"http\""), std::string::npos)
        << versHttp.valeur()["error"];
}

TEST(ManifesteMaj, EchangeManqueRenduAvecStatutZeroEtLaRaison) {
    essai::ServeurHttpsEssai serveur(routeSite);
    auto reseauLent = serveur.reseau();
    // Shorter than the 5 s pause of "?lent", so the client gives up before the body comes.
    reseauLent.limiteManifeste = 300ms;
    struct Cas {
        const char* nom;
        ReseauMaj reseau;
        std::string url;
    };
    // The unknown certificate case keeps the relays but names no authority: the connection reaches
    // the server, and its self-signed certificate is then rejected.
    const Cas cas[] = {
        {"réseau coupé", essai::reseauSansServeur(), kManifeste},
        {"certificat inconnu",
         ReseauMaj{.hoteSite = "korvel.test", .relaisConnexion = serveur.reseau().relaisConnexion}, kManifeste},
        {"limite de temps", reseauLent, std::string(kManifeste) + "?lent"},
        {"corps démesuré", serveur.reseau(), std::string(kManifeste) + "?enorme"},
    };
    for (const auto& c : cas) {
        essai::EssaiMaj essai(c.reseau);
        const auto reponse = lireManifesteMaj(c.url, essai.services);
        // A broken exchange still counts as a successful reply; the fields below carry the
        // failure.
        ASSERT_TRUE(reponse) << c.nom;
        EXPECT_EQ(reponse.valeur()["status"], 0) << c.nom;
        EXPECT_EQ(reponse.valeur()["body"], "") << c.nom;
        EXPECT_NE(reponse.valeur()["error"], "") << c.nom;
    }
}

TEST(ManifesteMaj, AdresseRefuseeSansAucuneRequete) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    // The last address has a valid form but another host: the permitted host comes from the
    // settings, here korvel.test, and not from a constant.
    for (const char* url : {"https://korvel.test/", "http://korvel.test/wp-json/korvel/v2/update/manifest",
                            "https://korvel.cg/wp-json/korvel/v2/update/manifest"}) {
        const auto reponse = lireManifesteMaj(url, essai.services);
        ASSERT_FALSE(reponse) << url;
        EXPECT_EQ(reponse.message(), "Destination manifeste non autorisée (UNI-33).");
    }
    EXPECT_TRUE(serveur.requetes().empty());
}

TEST(CommandesMaj, SurLePoolDeTachesAvecUnDocumentJsonEnTexte) {
    essai::ServeurHttpsEssai serveur(routeSite);
    essai::EssaiMaj essai(serveur.reseau());
    TableCommandes table;
    enregistrerCommandesMaj(table, essai.services);

    for (const char* nom : {"verifier_manifeste_maj_http", "telecharger_et_lancer_maj_exe"}) {
        // Empty values are enough, as this only looks the command up and checks its arguments
        // without running it.
        const auto commande = table.verifierAppel(nom, json{{"url", ""}, {"nomFichier", ""}, {"sha256Attendu", ""}});
        ASSERT_TRUE(commande) << nom;
        EXPECT_EQ(commande.valeur()->execution, Execution::ArrierePlan) << nom;
    }
    // Through the table the result is compact JSON text, where lireManifesteMaj itself returns a
    // JSON object.
    const auto reponse = table.appeler("verifier_manifeste_maj_http", {{"url", std::string(kManifeste) + "?autre"}});
    ASSERT_TRUE(reponse);
    EXPECT_EQ(reponse.valeur(),
              jsonCompact({{"status", 404}, {"body", "<html>Page introuvable</html>"}, {"error", ""}}));
    // A digest of one character is refused before any transfer, so the command can be run without
    // an installer on the server.
    const auto refus =
        table.appeler("telecharger_et_lancer_maj_exe",
                      {{"url", "https://korvel.test/x.exe"}, {"nomFichier", "x"}, {"sha256Attendu", "0"}});
    ASSERT_FALSE(refus);
    EXPECT_EQ(refus.message(), "Empreinte SHA-256 attendue invalide.");
}

}  // namespace
}  // namespace korvel
