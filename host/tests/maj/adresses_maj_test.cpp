/*
 * Checks, from tables of cases, which addresses the updater may contact, what name an installer
 * gets on disk and which folder receives it. The address checks take the publisher's host from the
 * identity constants, and the folder check reads a made-up environment, so the cases need no
 * network.
 */
#include "maj/adresses_maj.hpp"

#include <gtest/gtest.h>

#include "identite/identite.hpp"
#include "maj/installeur_maj.hpp"

namespace korvel {
namespace {

struct CasAdresse {
    const char* url;
    bool autorisee;
};

TEST(AdressesMaj, ManifesteSeulementSurLesQuatrePrefixesExacts) {
    // The accepted prefixes are two hosts, with and without "www", times two paths. What follows a
    // prefix is free, such as a query, but letter case, scheme and port must match exactly. The
    // lookalikes put the right host before a dot or an "@", where it is no longer the host
    // contacted.
    const CasAdresse cas[] = {
        {"https://www.korvel.cg/wp-json/korvel/v2/update/manifest", true},
        {"https://korvel.cg/wp-json/korvel/v2/update/manifest?app=x&current=2.1.0&platform=windows", true},
        {"https://www.korvel.cg/index.php?rest_route=/korvel/v2/update/manifest&app=x", true},
        {"https://korvel.cg/index.php?rest_route=/korvel/v2/update/manifest", true},
        {"https://www.korvel.cg/", false},
        {"https://www.korvel.cg/wp-json/korvel/v2/update/", false},
        {"https://www.korvel.cg/index.php?rest_route=/korvel/v1/update/manifest", false},
        {"http://www.korvel.cg/wp-json/korvel/v2/update/manifest", false},
        {"https://WWW.korvel.cg/wp-json/korvel/v2/update/manifest", false},
        {"https://www.korvel.cg/WP-JSON/korvel/v2/update/manifest", false},
        {"https://korvel.cg.exemple.com/wp-json/korvel/v2/update/manifest", false},
        {"https://korvel.cg@exemple.com/wp-json/korvel/v2/update/manifest", false},
        {"https://korvel.cg:8443/wp-json/korvel/v2/update/manifest", false},
        {" https://korvel.cg/wp-json/korvel/v2/update/manifest", false},
        {"", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(adresseManifesteAutorisee(c.url, identite::kHoteSiteEditeur), c.autorisee) << c.url;
}

TEST(AdressesMaj, TelechargementSurToutCheminDuSite) {
    // The slash after the host is part of the match: without it, a longer host name could begin
    // the same way. Even the default port 443 is refused when written out.
    const CasAdresse cas[] = {
        {"https://www.korvel.cg/telechargements/korvel-setup.exe", true},
        {"https://korvel.cg/", true},
        {"https://korvel.cg", false},
        {"https://korvel.cg.exemple.com/setup.exe", false},
        {"https://korvel.cg@exemple.com/setup.exe", false},
        {"https://korvel.cg:443/setup.exe", false},
        {"http://korvel.cg/setup.exe", false},
        {"https://Korvel.cg/setup.exe", false},
        {"https://exemple.com/korvel.cg/setup.exe", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(adresseTelechargementAutorisee(c.url, identite::kHoteSiteEditeur), c.autorisee) << c.url;
}

TEST(AdressesMaj, NomDeLInstalleurNettoyeEtTermineParExe) {
    // The extension is recognised in any case and added when it differs. An empty name or one with
    // a path falls back to the default, and the two-byte "à" becomes a single underscore.
    const std::pair<const char*, const char*> cas[] = {
        {"setup.EXE", "setup.EXE"},
        {"setup.msi", "setup.msi.exe"},
        {"", "korvel-update-setup.exe"},
        {"KORVEL_scenarel_v2.2.0.exe", "KORVEL_scenarel_v2.2.0.exe"},
        {"../../setup.exe", "korvel-update-setup.exe"},
        {"mise à jour.exe", "mise _ jour.exe"},
    };
    for (const auto& [brut, attendu] : cas) EXPECT_EQ(nomInstalleur(brut), attendu) << brut;
}

TEST(AdressesMaj, DossierDesMisesAJourSousLesDonneesLocalesSinonLeTemporaire) {
    const auto lecture = [](std::map<std::string, std::string> variables) -> LectureEnvironnement {
        // The map is captured by copy, because the reader outlives the call that built it.
        return [variables](const char* nom) -> std::optional<std::string> {
            const auto trouve = variables.find(nom);
            if (trouve == variables.end()) return std::nullopt;
            return trouve->second;
        };
    };
    EXPECT_EQ(dossierMisesAJour(lecture({{"LOCALAPPDATA", "/local"}, {"HOME", "/home/a"}})), "/local/KORVEL/updates");
    EXPECT_EQ(dossierMisesAJour(lecture({{"HOME", "/home/a"}})), "/home/a/.local/share/KORVEL/updates");
#ifdef _WIN32
    // Here TMPDIR does not decide the result; the expected path starts from the system's own
    // temporary folder.
    EXPECT_EQ(dossierMisesAJour(lecture({{"TMPDIR", "/tmp/t"}})), dossierTemporaire() / "KORVEL" / "updates");
#else
    EXPECT_EQ(dossierMisesAJour(lecture({{"TMPDIR", "/tmp/t"}})), "/tmp/t/KORVEL/updates");
#endif
}

}  // namespace
}  // namespace korvel
