/*
 * Checks which addresses may leave the application and what happens to them. lienExterneAutorise
 * decides by exact prefix, and ouvrirUrlExterne hands an accepted address to the launcher or
 * returns a message. A fake launcher records the calls, so no program starts.
 */
#include "fichiers/ouverture_externe.hpp"

#include <gtest/gtest.h>

#include "lanceur_factice.hpp"

namespace korvel {
namespace {

TEST(OuvertureExterne, PrefixesAutorisesAuCaractereEtALaCassePres) {
    EXPECT_EQ(prefixeSiteEditeur(), "https://www.korvel.cg/");
    struct Cas {
        const char* url;
        bool autorise;
    };
    const Cas cas[] = {
        {"https://wa.me/242060000000?text=Bonjour%20la%20troupe", true},
        {"https://wa.me/", true},
        {"https://www.korvel.cg/pass", true},
        {"https://www.korvel.cg/", true},
        {"HTTPS://WA.ME/242060000000", false},
        {"https://WA.me/242060000000", false},
        {"http://wa.me/242060000000", false},
        {"https://wa.me", false},
        {"https://wa.me?text=x", false},
        {"https://wa.me.exemple.com/", false},
        {"https://wa.me@exemple.com/", false},
        {" https://wa.me/x", false},
        {"https://www.korvel.cg", false},
        {"https://www.korvel.cg.exemple.com/", false},
        {"https://korvel.cg/pass", false},
        {"https://www.KORVEL.cg/pass", false},
        {"http://www.korvel.cg/pass", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cas) EXPECT_EQ(lienExterneAutorise(c.url), c.autorise) << c.url;
}

TEST(OuvertureExterne, LienAutoriseConfieAuLanceur) {
    essai::LanceurFactice factice;
    // The characters ; | and & mean something to a shell. The address must reach the program as
    // one unchanged argument.
    const auto resultat = ouvrirUrlExterne("https://wa.me/242060000000?text=a;b|c&d", factice.lanceur());
    ASSERT_TRUE(resultat);
    ASSERT_EQ(factice.appels->size(), 1u);
    EXPECT_EQ(factice.appels->front(),
              (std::vector<std::string>{std::string(kProgrammeOuverture), "https://wa.me/242060000000?text=a;b|c&d"}));
}

TEST(OuvertureExterne, LienRefuseNeLanceRien) {
    essai::LanceurFactice factice;
    const auto resultat = ouvrirUrlExterne("http://wa.me/242060000000", factice.lanceur());
    ASSERT_FALSE(resultat);
    EXPECT_EQ(resultat.message(),
              "Seule l'ouverture volontaire de WhatsApp ou des Pass officiels KORVEL est autorisée.");
    EXPECT_TRUE(factice.appels->empty());
}

TEST(OuvertureExterne, EchecDuLancementRapporte) {
    essai::LanceurFactice factice;
    // Set before lanceur() is called below, so the launcher handed over is made with the failure
    // in place.
    factice.reponse = essai::programmeIntrouvable();
    const auto resultat = ouvrirUrlExterne("https://www.korvel.cg/pass", factice.lanceur());
    ASSERT_FALSE(resultat);
    EXPECT_EQ(resultat.message(), "Ouverture externe impossible : posix_spawnp : No such file or directory");
}

}  // namespace
}  // namespace korvel
