/*
 * Drives the two print commands, one for an HTML page and one for a PDF in base64, through the
 * command table with a fake printer behind them. The fake stores each request and finishes it at
 * once with an outcome the test chose, so a test sees both the answer given to the page and what
 * reached the printer. Refused calls must leave its list empty. The other tests call plain
 * functions directly: the no-network rule put into a page, the test output path read from the
 * environment, and the page ranges.
 */
#include "impression/commande_impression.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fichiers/base64_souple.hpp"

namespace korvel {
namespace {

using nlohmann::json;

// Records what reaches the printer and answers with the issue the test chose.
struct ImprimanteEssai {
    // Requests in order of arrival; a call refused by the command's own checks never appears here.
    std::vector<DemandeImpression> recues;
    // Holds an outcome or a refusal. It is read at each print, so a test can change it between two
    // calls on the same table.
    Resultat<IssueImpression> issue = IssueImpression::Imprimee;

    // The registered callback keeps a pointer to this object, which must therefore outlive the
    // table and stay where it is.
    TableCommandes table() {
        TableCommandes t;
        enregistrerCommandeImpression(t, [this](DemandeImpression demande, FinImpression fin) {
            recues.push_back(std::move(demande));
            // Finishing before the callback returns is what lets a test read the answer straight
            // from appeler.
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
    // A second call with the other orientation would expose a value that is fixed or kept from the
    // first.
    EXPECT_EQ(table.appeler("imprimer_page", {{"html", "<p>b</p>"}, {"orientation", "paysage"}}).valeur(),
              json("imprime"));
    ASSERT_EQ(imprimante.recues.size(), 2U);
    EXPECT_EQ(imprimante.recues[0].orientation, OrientationPage::Portrait);
    EXPECT_EQ(imprimante.recues[1].orientation, OrientationPage::Paysage);
    EXPECT_EQ(imprimante.recues[1].contenu, "<p>b</p>");
}

TEST(CommandeImpression, UnAppelFautifNAtteintPasLImprimante) {
    struct Cas {
        json args;
        const char* refus;
    };
    // Orientation words are matched exactly, so "Paysage" with a capital is refused. The size case
    // is one byte over the limit, and a number given as orientation is refused for its type, not
    // converted.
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
    // One printer serves the whole table of cases, so this single check covers them all.
    EXPECT_TRUE(imprimante.recues.empty());
}

TEST(CommandeImpression, UneAnnulationEstUneReponseEtUnEchecUnRefus) {
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    const json args = {{"html", "<p>a</p>"}, {"orientation", "portrait"}};
    imprimante.issue = IssueImpression::Annulee;
    // Cancelling is the user's choice and comes back as a value; only a failure comes back as a
    // message, passed on unchanged.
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
    // avantRegle is the part of the page that must stay ahead of the inserted rule. The rule goes
    // just after the opening head tag, else after the doctype, else at the very start. A doctype
    // pushed out of first place would switch the browser to quirks mode.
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
        // The rule blocks every load except images embedded in the page as data.
        EXPECT_NE(page.find("default-src 'none'; img-src data:"), std::string::npos);
        // What followed the insertion point must still be there byte for byte, so the rule is
        // added and replaces nothing.
        EXPECT_TRUE(page.ends_with(c.page.substr(c.avantRegle.size()))) << page;
    }
}

TEST(CommandeImpression, LeFichierDEssaiNeSeLitQueSousUnCheminAbsolu) {
    // Simulates an environment where at most two variables are set, the output path and the switch
    // for a drawn PDF.
    const auto lire = [](std::optional<std::string> valeur, std::optional<std::string> dessine = std::nullopt) {
        return impressionEssai([valeur, dessine](const char* nom) -> std::optional<std::string> {
            if (std::string(nom) == kVariableEssaiImpression) return valeur;
            return std::string(nom) == kVariableEssaiPdfDessine ? dessine : std::nullopt;
        });
    };
    const auto fichier = [](const std::optional<ImpressionEssai>& essai) {
        return essai ? std::optional(essai->fichier) : std::nullopt;
    };
    EXPECT_EQ(fichier(lire(std::nullopt)), std::nullopt);
    EXPECT_EQ(fichier(lire("sortie.pdf")), std::nullopt);
    // The switch alone starts nothing: without a path there is no test print.
    EXPECT_EQ(fichier(lire(std::nullopt, "1")), std::nullopt);
#ifdef _WIN32
    EXPECT_EQ(fichier(lire("/tmp/essai/sortie.pdf")), std::nullopt);  // from the current drive's root only
    const std::string absolu = "C:\\Users\\Hélène\\sortie.pdf";
#else
    const std::string absolu = "/tmp/essai/sortie.pdf";
#endif
    // The path is read as UTF-8, which matters for the accented folder in the Windows case.
    EXPECT_EQ(fichier(lire(absolu)), cheminUtf8(absolu));
    EXPECT_FALSE(lire(absolu)->pdfDessine);
    // Only "1" turns the switch on; another value such as "oui" leaves it off without cancelling
    // the path.
    EXPECT_FALSE(lire(absolu, "oui")->pdfDessine);
    EXPECT_TRUE(lire(absolu, "1")->pdfDessine);
}

TEST(CommandeImpression, LesPlagesDuDialogueDonnentLeursPagesDansLeurOrdre) {
    struct Cas {
        std::vector<PlagePages> plages;
        std::vector<int> pages;
    };
    // Page numbers start at zero and both ends of a range are included. Ranges keep the order they
    // were given in, so 4 then 0 to 1 prints 4, 0, 1 unsorted. With five pages the last is 4,
    // which cuts 3 to 9 down to 3 and 4.
    const Cas cas[] = {
        {{{1, 2}}, {1, 2}},
        {{{4, 4}, {0, 1}}, {4, 0, 1}},
        // Past the end of a five-page document, or backwards: nothing of it.
        {{{3, 9}}, {3, 4}},
        {{{7, 9}}, {}},
        {{{2, 1}}, {}},
        {{}, {}},
    };
    for (const auto& c : cas) EXPECT_EQ(pagesDesPlages(c.plages, 5), c.pages);
}

TEST(CommandeImpression, UnPdfArriveALImprimanteEnOctetsAvecSonTitre) {
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    // "%PDF-1.7\n%\xE2\xE3" in base64, as the page's encoder writes it.
    const json args = {
        {"contenuBase64", "JVBERi0xLjcKJeLj"}, {"orientation", "paysage"}, {"titre", "  État — Pièces  "}};
    EXPECT_EQ(table.appeler("imprimer_pdf", args).valeur(), json("imprime"));
    ASSERT_EQ(imprimante.recues.size(), 1U);
    EXPECT_EQ(imprimante.recues[0].format, FormatImpression::Pdf);
    // The sixteen base64 characters give twelve bytes; the last two are not valid text and must
    // arrive unaltered.
    EXPECT_EQ(imprimante.recues[0].contenu, std::string("%PDF-1.7\n%\xE2\xE3"));
    EXPECT_EQ(imprimante.recues[0].orientation, OrientationPage::Paysage);
    EXPECT_EQ(imprimante.recues[0].titre, "État — Pièces");
    // A queue always shows a name, and only a line of it.
    auto sansTitre = args;
    // A title of spaces is trimmed to nothing and becomes "Document"; one of 500 characters is cut
    // to 200. Neither is a reason to refuse the print.
    sansTitre["titre"] = "   ";
    table.appeler("imprimer_pdf", sansTitre);
    sansTitre["titre"] = std::string(500, 'x');
    table.appeler("imprimer_pdf", sansTitre);
    ASSERT_EQ(imprimante.recues.size(), 3U);
    EXPECT_EQ(imprimante.recues[1].titre, "Document");
    EXPECT_EQ(imprimante.recues[2].titre.size(), 200U);
}

TEST(CommandeImpression, CeQuiNEstPasUnPdfNAtteintPasLImprimante) {
    struct Cas {
        json args;
        std::string refus;
    };
    // "PGh0bWw+" is valid base64 for "<html>", so the decoded bytes are examined, not just the
    // encoding. The oversized case would decode to about three quarters of the limit, yet it is
    // refused as too heavy: the limit applies to the encoded text. A decoding error keeps its own
    // message inside the print refusal.
    const Cas cas[] = {
        {{{"contenuBase64", "PGh0bWw+"}, {"orientation", "portrait"}, {"titre", "t"}},
         "Impression impossible : le document à imprimer n'est pas un PDF."},
        {{{"contenuBase64", ""}, {"orientation", "portrait"}, {"titre", "t"}},
         "Impression impossible : le document à imprimer n'est pas un PDF."},
        {{{"contenuBase64", "JVBER*0x"}, {"orientation", "portrait"}, {"titre", "t"}},
         "Impression impossible : " + std::string(kMessageBase64Invalide) + "."},
        {{{"contenuBase64", "JVBERi0xLjcKJeLj"}, {"orientation", "landscape"}, {"titre", "t"}},
         "Impression impossible : orientation « landscape » inconnue (« portrait » ou « paysage » attendu)."},
        {{{"contenuBase64", std::string(kTaillePageImpressionMax + 1, 'A')},
          {"orientation", "portrait"},
          {"titre", "t"}},
         "Impression impossible : le document à imprimer est trop lourd."},
        {{{"contenuBase64", "JVBERi0xLjcKJeLj"}, {"orientation", "portrait"}},
         "Commande « imprimer_pdf » : argument « titre » manquant."},
    };
    ImprimanteEssai imprimante;
    const auto table = imprimante.table();
    for (const auto& c : cas) EXPECT_EQ(table.appeler("imprimer_pdf", c.args).message(), c.refus) << c.refus;
    EXPECT_TRUE(imprimante.recues.empty());
}

}  // namespace
}  // namespace korvel
