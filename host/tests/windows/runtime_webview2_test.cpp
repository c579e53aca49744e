// Starting without WebView2, with the SDK's real loader: wine, like a PC that never had the
// runtime, has none, and a damaged installation may lack the loader itself.
#include "platform/windows/runtime_webview2.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvel {
namespace {

// One call to the alert callback, kept so that the test can count the calls and compare both
// strings.
struct Alerte {
    std::string titre;
    std::string texte;
};

struct Cas {
    const char* nom;
    // True starts from dossierProgramme(), false from an empty temporary folder where no loader
    // can be found.
    bool avecChargeur;
    std::string texteAttendu;
    // Only the start of the refusal message, compared with starts_with, so what follows the final
    // " : " in the second case is free to vary.
    std::string raisonAttendue;
};

TEST(RuntimeWebView2, UnDemarrageSansWebView2AlerteUneFoisEtEstRefuse) {
    const std::filesystem::path sansChargeur = std::filesystem::temp_directory_path() / "korvel-sans-chargeur";
    // Succeeds too when the folder already exists, for instance after a run that an ASSERT ended
    // before the removal below.
    std::filesystem::create_directories(sansChargeur);
    const std::vector<Cas> cas{
        {"runtime absent", true, texteRuntimeAbsent(), "Microsoft Edge WebView2 Runtime introuvable"},
        {"chargeur absent", false, texteChargeurAbsent(), "chargeur WebView2 introuvable à côté du programme : "},
    };
    for (const auto& [nom, avecChargeur, texteAttendu, raisonAttendue] : cas) {
        SCOPED_TRACE(nom);
        // New for each case, so the count of one below covers a single start.
        std::vector<Alerte> alertes;
        const auto resultat = preparerWebView2(avecChargeur ? dossierProgramme() : sansChargeur,
                                               [&](const std::string& titre, const std::string& texte) {
                                                   alertes.push_back({titre, texte});
                                               });
        ASSERT_FALSE(resultat.ok());
        EXPECT_TRUE(resultat.message().starts_with(raisonAttendue)) << resultat.message();
        // ASSERT rather than EXPECT: with no alert recorded, alertes[0] would read past the end of
        // an empty vector.
        ASSERT_EQ(alertes.size(), 1u);
        EXPECT_EQ(alertes[0].titre, "KORVEL Scenarel Pro");
        EXPECT_EQ(alertes[0].texte, texteAttendu);
    }
    std::filesystem::remove_all(sansChargeur);
}

// The test above takes its expected texts from these same functions, so it would not notice a lost
// address or sentence; the wording is pinned here.
TEST(RuntimeWebView2, LeMessageDitOuTrouverLeRuntime) {
    EXPECT_NE(texteRuntimeAbsent().find(kAdresseRuntimeWebView2), std::string::npos);
    EXPECT_NE(texteRuntimeAbsent().find("Microsoft Edge WebView2 Runtime"), std::string::npos);
    EXPECT_NE(texteChargeurAbsent().find("Vos données sont conservées"), std::string::npos);
}

}  // namespace
}  // namespace korvel
