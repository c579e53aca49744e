/*
 * Checks which environment variable decides the user, local data and temporary folders, and what
 * is used when the preferred ones are absent. A map stands in for the process environment, so
 * nothing has to be set or restored around the tests.
 */
#include "systeme/dossiers.hpp"

#include <gtest/gtest.h>

#include <map>

namespace korvel {
namespace {

LectureEnvironnement environnement(std::map<std::string, std::string> variables) {
    // The lambda owns the map, so the returned reader stays valid after the argument is gone.
    return [variables = std::move(variables)](const char* nom) -> std::optional<std::string> {
        const auto trouve = variables.find(nom);
        if (trouve == variables.end()) return std::nullopt;
        return trouve->second;
    };
}

TEST(Dossiers, CorrespondanceLinuxDesDossiersWindows) {
    // With everything set, USERPROFILE wins over HOME and LOCALAPPDATA over XDG_DATA_HOME.
    const auto complet = environnement(
        {{"USERPROFILE", "/u"}, {"HOME", "/h"}, {"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"TMPDIR", "/t"}});
    EXPECT_EQ(dossierUtilisateur(complet), std::filesystem::path("/u"));
    EXPECT_EQ(dossierDonneesLocales(complet), std::filesystem::path("/l"));
    EXPECT_EQ(dossierTemporaire(complet), std::filesystem::path("/t"));

    const auto linux = environnement({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}});
    EXPECT_EQ(dossierUtilisateur(linux), std::filesystem::path("/h"));
    EXPECT_EQ(dossierDonneesLocales(linux), std::filesystem::path("/x"));
    EXPECT_EQ(dossierTemporaire(linux), std::filesystem::path("/tmp"));

    const auto minimal = environnement({{"HOME", "/h"}});
    EXPECT_EQ(dossierDonneesLocales(minimal), std::filesystem::path("/h/.local/share"));

    // Only the temporary folder has a fixed fallback, "/tmp"; the other two come back empty.
    const auto vide = environnement({});
    EXPECT_FALSE(dossierUtilisateur(vide));
    EXPECT_FALSE(dossierDonneesLocales(vide));
}

}  // namespace
}  // namespace korvel
