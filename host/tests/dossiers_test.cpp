/*
 * Checks which variable decides each folder, using made-up environments passed as functions, then
 * that accented text survives the trip from the real environment to a path and back. A last test,
 * built for Windows only, compares the folders the system reports with the user's profile.
 */
#include "systeme/dossiers.hpp"

#include <gtest/gtest.h>

#include <map>

#include "environnement_essai.hpp"

namespace korvel {
namespace {

// The returned function owns its map, so it can outlive the argument. A variable stored as ""
// comes back as an empty text here, whereas the process reader reports it as unset.
LectureEnvironnement environnement(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* nom) -> std::optional<std::string> {
        const auto trouve = variables.find(nom);
        if (trouve == variables.end()) return std::nullopt;
        return trouve->second;
    };
}

TEST(Dossiers, CorrespondanceLinuxDesDossiersWindows) {
    // Every variable has its own value, so the path that comes back shows which one won: "/u"
    // means USERPROFILE came before HOME.
    const auto complet = environnement(
        {{"USERPROFILE", "/u"}, {"HOME", "/h"}, {"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"TMPDIR", "/t"}});
    EXPECT_EQ(dossierUtilisateur(complet), std::filesystem::path("/u"));
    EXPECT_EQ(dossierDonneesLocales(complet), std::filesystem::path("/l"));
#ifndef _WIN32
    EXPECT_EQ(dossierTemporaire(complet), std::filesystem::path("/t"));
#endif

    // Without the Windows names the next choices apply, and with no TMPDIR the temporary folder
    // falls back to its fixed path.
    const auto linux = environnement({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}});
    EXPECT_EQ(dossierUtilisateur(linux), std::filesystem::path("/h"));
    EXPECT_EQ(dossierDonneesLocales(linux), std::filesystem::path("/x"));
#ifndef _WIN32
    EXPECT_EQ(dossierTemporaire(linux), std::filesystem::path("/tmp"));
#endif

    // HOME alone has to serve for the data folder too, with the two subfolders appended.
    const auto minimal = environnement({{"HOME", "/h"}});
    EXPECT_EQ(dossierDonneesLocales(minimal), std::filesystem::path("/h/.local/share"));

    const auto vide = environnement({});
    EXPECT_FALSE(dossierUtilisateur(vide));
    EXPECT_FALSE(dossierDonneesLocales(vide));
}

// The environment and the paths made from it keep letters outside ASCII as they are: on Windows
// the ANSI calls would have turned them into other letters or question marks.
TEST(Dossiers, ValeursHorsAsciiLuesEtJointesSansPerte) {
    const std::string valeur = "C:\\Users\\Hélène Dupré-Ørsted\\Théâtre ☂";
    essai::fixerVariable("KORVEL_ESSAI_ACCENTS", valeur);
    EXPECT_EQ(lireEnvironnementProcessus("KORVEL_ESSAI_ACCENTS"), valeur);
    // Set but empty must read the same as absent, otherwise the folder functions would take "" for
    // a path.
    essai::fixerVariable("KORVEL_ESSAI_ACCENTS", "");
    EXPECT_EQ(lireEnvironnementProcessus("KORVEL_ESSAI_ACCENTS"), std::nullopt);
    essai::fixerVariable("KORVEL_ESSAI_ACCENTS", std::nullopt);
    EXPECT_EQ(lireEnvironnementProcessus("KORVEL_ESSAI_ACCENTS"), std::nullopt);

    // Answers for USERPROFILE only, so the accented value has to come through that variable.
    const auto profil = dossierUtilisateur(
        [&](const char* nom) { return std::string(nom) == "USERPROFILE" ? std::optional(valeur) : std::nullopt; });
    ASSERT_TRUE(profil);
    // The separator is a wide character on Windows, hence the cast. On Linux the backslashes in
    // the value are ordinary letters of a single name, and the join adds "/".
    EXPECT_EQ(texteUtf8(*profil / "Documents"),
              valeur + static_cast<char>(std::filesystem::path::preferred_separator) + "Documents");
}

#ifdef _WIN32
// Wine's user is "Hélène" in the test command: its profile, Documents and temporary folders all
// carry the name, read through the wide calls.
TEST(Dossiers, DossiersDuSystemeWindows) {
    const auto profil = lireEnvironnementProcessus("USERPROFILE");
    ASSERT_TRUE(profil);
    const auto documents = dossierDocumentsSysteme();
    ASSERT_TRUE(documents);
    EXPECT_TRUE(std::filesystem::is_directory(*documents)) << texteUtf8(*documents);
    // Holds when Documents sits directly in the profile; an account whose folder was moved
    // elsewhere would fail here.
    EXPECT_EQ(texteUtf8(documents->parent_path()), *profil);
    EXPECT_TRUE(std::filesystem::is_directory(dossierTemporaire()));
    // The name is looked for only when the account carries it, so under another user the test
    // stops at the checks above.
    if (const auto utilisateur = lireEnvironnementProcessus("USERNAME"); utilisateur && *utilisateur == "Hélène") {
        EXPECT_NE(texteUtf8(*documents).find("Hélène"), std::string::npos);
        EXPECT_NE(texteUtf8(dossierTemporaire()).find("Hélène"), std::string::npos);
    }
}
#endif

}  // namespace
}  // namespace korvel
