// The Windows shell up to its window, as the program starts it under wine, which has no WebView2
// runtime: one program per user, and a start without the runtime refused before any window.
#include <gtest/gtest.h>

#include "coquille/coquille.hpp"

namespace korvel {
namespace {

TEST(CoquilleWebView2, UnSecondDemarrageTrouveLePremierTantQuIlVit) {
    auto premiere = creerCoquillePlateforme({});
    ASSERT_TRUE(premiere->reserverInstance().ok());
    EXPECT_EQ(premiere->reserverInstance().valeur(), Instance::premiere) << "la même coquille garde sa place";
    {
        auto seconde = creerCoquillePlateforme({});
        const auto instance = seconde->reserverInstance();
        ASSERT_TRUE(instance.ok());
        EXPECT_EQ(instance.valeur(), Instance::dejaOuverte);
    }
    premiere.reset();
    auto apres = creerCoquillePlateforme({});
    EXPECT_EQ(apres->reserverInstance().valeur(), Instance::premiere);
}

TEST(CoquilleWebView2, SansRuntimeLeDemarrageEstRefuseSansOuvrirDeFenetre) {
    auto coquille = creerCoquillePlateforme({});
    ContexteApplication contexte;
    TableCommandes commandes;
    LiaisonPage page;
    EXPECT_EQ(coquille->executer(contexte, commandes, page).message(), "instance de l'application non réservée");

    ASSERT_TRUE(coquille->reserverInstance().ok());
    const auto resultat = coquille->executer(contexte, commandes, page);
    ASSERT_FALSE(resultat.ok());
    EXPECT_EQ(resultat.message(), "Microsoft Edge WebView2 Runtime introuvable");
    EXPECT_TRUE(page.fermee());

    bool repondu = false;
    coquille->imprimeur()(
        {FormatImpression::Page, "<p>x</p>", OrientationPage::Paysage, {}}, [&](Resultat<IssueImpression> issue) {
            repondu = true;
            EXPECT_EQ(issue.message(), "Impression impossible : la fenêtre du programme n'est pas ouverte.");
        });
    EXPECT_TRUE(repondu);
}

}  // namespace
}  // namespace korvel
