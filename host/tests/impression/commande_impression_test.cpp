#include "impression/commande_impression.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korvel {
namespace {

using nlohmann::json;

// Records what reaches the printer and answers with the issue the test chose.
struct ImprimanteEssai {
    std::vector<DemandeImpression> recues;
    Resultat<IssueImpression> issue = IssueImpression::Imprimee;

    TableCommandes table() {
        TableCommandes t;
        enregistrerCommandeImpression(t, [this](DemandeImpression demande, FinImpression fin) {
            recues.push_back(std::move(demande));
            fin(issue);
        });
        return t;
    }
};

TEST(CommandeImpression, LOrientationDuDocumentArriveALImprimante) {
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    EXPECT_EQ(table.appeler("imprimer_page", {{"html", "<p>a</p>"}, {"orientation", "portrait"}}).valeur(),
              json("imprime"));
    EXPECT_EQ(table.appeler("imprimer_page", {{"html", "<p>b</p>"}, {"orientation", "paysage"}}).valeur(),
              json("imprime"));
    ASSERT_EQ(imprimante.recues.size(), 2U);
    EXPECT_EQ(imprimante.recues[0].orientation, OrientationPage::Portrait);
    EXPECT_EQ(imprimante.recues[1].orientation, OrientationPage::Paysage);
    EXPECT_EQ(imprimante.recues[1].html, "<p>b</p>");
}

TEST(CommandeImpression, UnAppelFautifNAtteintPasLImprimante) {
    struct Cas {
        json args;
        const char* refus;
    };
    const Cas cas[] = {
        {{{"html", "<p>a</p>"}, {"orientation", "landscape"}},
         "Impression impossible : orientation « landscape » inconnue (« portrait » ou « paysage » attendu)."},
        {{{"html", "<p>a</p>"}, {"orientation", "Paysage"}},
         "Impression impossible : orientation « Paysage » inconnue (« portrait » ou « paysage » attendu)."},
        {{{"html", ""}, {"orientation", "portrait"}}, "Impression impossible : la page à imprimer est vide."},
        {{{"html", std::string(kTaillePageImpressionMax + 1, 'x')}, {"orientation", "portrait"}},
         "Impression impossible : la page à imprimer est trop lourde."},
        {{{"orientation", "portrait"}}, "Commande « imprimer_page » : argument « html » manquant."},
        {{{"html", "<p>a</p>"}, {"orientation", 1}},
         "Commande « imprimer_page » : l'argument « orientation » doit être un texte."},
    };
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    for (const auto& c : cas) EXPECT_EQ(table.appeler("imprimer_page", c.args).message(), c.refus) << c.refus;
    EXPECT_TRUE(imprimante.recues.empty());
}

TEST(CommandeImpression, UneAnnulationEstUneReponseEtUnEchecUnRefus) {
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    const json args = {{"html", "<p>a</p>"}, {"orientation", "portrait"}};
    imprimante.issue = IssueImpression::Annulee;
    EXPECT_EQ(table.appeler("imprimer_page", args).valeur(), json("annule"));
    imprimante.issue = refuser("Impression impossible : l'imprimante choisie est introuvable.");
    EXPECT_EQ(table.appeler("imprimer_page", args).message(),
              "Impression impossible : l'imprimante choisie est introuvable.");
}

TEST(CommandeImpression, LaRegleSansReseauVaDansLEnTeteSansDeplacerLeDoctype) {
    struct Cas {
        std::string page;
        std::string avantRegle;
    };
    const Cas cas[] = {
        {"<!doctype html><html><head><meta charset=\"utf-8\"></head><body>x</body></html>",
         "<!doctype html><html><head>"},
        {"<!DOCTYPE html><HTML><HEAD lang=\"fr\"><title>t</title></HEAD></HTML>",
         "<!DOCTYPE html><HTML><HEAD lang=\"fr\">"},
        {"<!doctype html><p>sans en-tête</p>", "<!doctype html>"},
        {"<p>fragment</p>", ""},
        // A head written in the document's text is no head: only the markup's first one counts.
        {"<!doctype html><head><title>&lt;head&gt;</title></head>", "<!doctype html><head>"},
    };
    for (const auto& c : cas) {
        const std::string page = pageSansReseau(c.page);
        EXPECT_TRUE(page.starts_with(c.avantRegle + "<meta http-equiv=\"Content-Security-Policy\"")) << page;
        EXPECT_NE(page.find("default-src 'none'; img-src data:"), std::string::npos);
        EXPECT_TRUE(page.ends_with(c.page.substr(c.avantRegle.size()))) << page;
    }
}

TEST(CommandeImpression, LeFichierDEssaiNeSeLitQueSousUnCheminAbsolu) {
    const auto lire = [](std::optional<std::string> valeur) {
        return fichierImpressionEssai([valeur](const char* nom) -> std::optional<std::string> {
            return std::string(nom) == kVariableEssaiImpression ? valeur : std::nullopt;
        });
    };
    EXPECT_EQ(lire(std::nullopt), std::nullopt);
    EXPECT_EQ(lire("sortie.pdf"), std::nullopt);
#ifdef _WIN32
    EXPECT_EQ(lire("/tmp/essai/sortie.pdf"), std::nullopt);  // from the current drive's root only
    EXPECT_EQ(lire("C:\\Users\\Hélène\\sortie.pdf"), cheminUtf8("C:\\Users\\Hélène\\sortie.pdf"));
#else
    EXPECT_EQ(lire("/tmp/essai/sortie.pdf"), std::filesystem::path("/tmp/essai/sortie.pdf"));
#endif
}

}  // namespace
}  // namespace korvel
