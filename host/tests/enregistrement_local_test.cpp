/*
 * Checks saving a document to the user's disk, first the choice of the target folder, then the
 * whole route through the command table. The fixture points the process environment into a fresh
 * test folder and registers the file commands with a fake launcher; each test then calls a command
 * by name with JSON arguments. A test judges the outcome by the answer or message, the files
 * really on disk and the calls the launcher recorded. Because the environment belongs to the whole
 * process, the fixture has to restore it after each test.
 */
#include "fichiers/enregistrement_local.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "dossier_essai.hpp"
#include "environnement_essai.hpp"
#include "fichiers/commandes_fichiers.hpp"
#include "fichiers/ouverture_externe.hpp"
#include "lanceur_factice.hpp"

namespace korvel {
namespace {

using essai::DossierEssai;
using essai::ecrireFichier;
using essai::lireFichier;
using essai::nomsDans;
using nlohmann::json;

constexpr const char* kDossierApp = "KORVEL Scenarel Pro";
// The system's Documents folder stays out of these tests: they choose the user's folder
// themselves (the real one is checked in dossiers_test).
std::optional<std::filesystem::path> sansDossierConnu() {
    // With no known folder, the choice falls back on the environment variables that the test
    // controls.
    return std::nullopt;
}

// The fixture clears all of these, so that a value from the machine running the tests cannot steer
// a save. A variable added to the folder choice belongs here too.
constexpr const char* kVariablesDossiers[] = {"USERPROFILE", "HOME", "LOCALAPPDATA", "XDG_DATA_HOME", "TMPDIR"};

TEST(EnregistrementLocal, DossierCibleSelonLEnvironnement) {
    struct Cas {
        std::map<std::string, std::string> variables;
        std::filesystem::path attendu;
    };
    // Each row lacks the variable that won the row before, which spells out the order of
    // preference. Only USERPROFILE and HOME get "Documents" appended; the other folders are used
    // as they are. On Windows TMPDIR counts for nothing and the system's temporary folder is the
    // last resort.
    const Cas cas[] = {
        {{{"USERPROFILE", "/u"}, {"HOME", "/h"}, {"LOCALAPPDATA", "/l"}}, "/u/Documents"},
        {{{"HOME", "/h"}, {"LOCALAPPDATA", "/l"}}, "/h/Documents"},
        {{{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"TMPDIR", "/t"}}, "/l"},
        {{{"XDG_DATA_HOME", "/x"}, {"TMPDIR", "/t"}}, "/x"},
#ifdef _WIN32
        {{{"TMPDIR", "/t"}}, dossierTemporaire()},
        {{}, dossierTemporaire()},
#else
        {{{"TMPDIR", "/t"}}, "/t"},
        {{}, "/tmp"},
#endif
    };
    for (const auto& c : cas) {
        const LectureEnvironnement env = [&](const char* nom) -> std::optional<std::string> {
            const auto trouve = c.variables.find(nom);
            return trouve == c.variables.end() ? std::nullopt : std::optional(trouve->second);
        };
        EXPECT_EQ(dossierCibleEnregistrement(env, sansDossierConnu), c.attendu);
        // A known folder wins over every variable in the row, and nothing is appended to it.
        EXPECT_EQ(dossierCibleEnregistrement(env, [] { return std::filesystem::path("/d"); }), "/d");
    }
}

// Saves through the bridge with the real process environment, which each test sets for itself
// and which is restored afterwards.
class EnregistrementReel : public ::testing::Test {
protected:
    // Saves and clears every variable before setting two of them, so both USERPROFILE and
    // LOCALAPPDATA lead into the test folder.
    EnregistrementReel() {
        for (const char* nom : kVariablesDossiers) {
            sauvegarde_[nom] = lireEnvironnementProcessus(nom);
            essai::fixerVariable(nom, std::nullopt);
        }
        essai::fixerVariable("USERPROFILE", texteUtf8(racine / "profil"));
        essai::fixerVariable("LOCALAPPDATA", texteUtf8(racine / "local"));
        // The environment reader is passed as a function and consulted when a command runs, so a
        // test may still change a variable after this point.
        enregistrerCommandesFichiers(table, {lireEnvironnementProcessus, sansDossierConnu, lanceur.lanceur()});
    }
    // A variable that was not set was saved as nullopt, and fixerVariable then removes it instead
    // of leaving it empty.
    ~EnregistrementReel() override {
        for (const auto& [nom, valeur] : sauvegarde_) essai::fixerVariable(nom, valeur);
    }

    Resultat<json> enregistrer(const std::string& nomFichier, const std::string& base64, bool ouvrirApres = false) {
        return table.appeler("enregistrer_fichier_local", {{"dossierApp", kDossierApp},
                                                           {"nomFichier", nomFichier},
                                                           {"contenuBase64", base64},
                                                           {"ouvrirApres", ouvrirApres}});
    }

    // Where a save lands while USERPROFILE is set. The fixture creates none of these folders, so a
    // missing "profil" proves that a command wrote nothing there.
    std::filesystem::path documents() const { return racine / "profil" / "Documents" / kDossierApp; }

    DossierEssai racine;
    essai::LanceurFactice lanceur;
    TableCommandes table;

private:
    std::map<std::string, std::optional<std::string>> sauvegarde_;
};

TEST_F(EnregistrementReel, EcritDansDocumentsPuisRemplace) {
    const auto premier = enregistrer("Fiche répétition 12/05.pdf", "JVBERi0xLjcKJeLjz9M=");
    ASSERT_TRUE(premier) << premier.message();
    // Each "é" becomes a single underscore although it takes two bytes in UTF-8, and the slash
    // becomes one too, so the date cannot open a subfolder.
    const auto chemin = documents() / "Fiche r_p_tition 12_05.pdf";
    EXPECT_EQ(premier.valeur(), json(texteUtf8(chemin)));
    EXPECT_EQ(lireFichier(chemin), "%PDF-1.7\n%\xe2\xe3\xcf\xd3");

    // The second content is shorter than the first: reading back exactly "ABC" shows that no tail
    // of the old file remains, and the folder listing that no temporary file does.
    ASSERT_TRUE(enregistrer("Fiche répétition 12/05.pdf", "QUJD"));
    EXPECT_EQ(lireFichier(chemin), "ABC");
    EXPECT_EQ(nomsDans(documents()), std::set<std::string>{"Fiche r_p_tition 12_05.pdf"});
    EXPECT_FALSE(std::filesystem::exists(racine / "local"));
    EXPECT_TRUE(lanceur.appels->empty());
}

TEST_F(EnregistrementReel, SansProfilUtilisateurDirectementDansLesDonneesLocales) {
    essai::fixerVariable("USERPROFILE", std::nullopt);
    const auto resultat = enregistrer("../../x.pdf", "QUI=");
    ASSERT_TRUE(resultat) << resultat.message();
    // A name that climbs out of the folder is not reduced to "x.pdf" but replaced as a whole by
    // the default name.
    const auto chemin = racine / "local" / kDossierApp / "document-korvel.pdf";
    EXPECT_EQ(resultat.valeur(), json(texteUtf8(chemin)));
    EXPECT_EQ(lireFichier(chemin), "AB");
    EXPECT_FALSE(std::filesystem::exists(racine / "local" / "Documents"));
    EXPECT_FALSE(std::filesystem::exists(racine / "profil"));
}

TEST_F(EnregistrementReel, DossierImpossibleACreer) {
    std::filesystem::create_directory(racine / "profil");
    // An ordinary file stands where the folder should be, so creating the application's folder
    // beneath it fails. That file must come through unchanged.
    ecrireFichier(racine / "profil" / "Documents", "un fichier à la place du dossier");
    const auto resultat = enregistrer("bilan.csv", "QUJD");
    ASSERT_FALSE(resultat);
    EXPECT_EQ(resultat.message(), "Création dossier impossible : Not a directory");
    EXPECT_EQ(lireFichier(racine / "profil" / "Documents"), "un fichier à la place du dossier");
}

TEST_F(EnregistrementReel, FichierImpossibleAEcrire) {
    // A folder already bears the file's name, so the save fails at the replacement step, and the
    // listing shows that nothing is left beside it.
    std::filesystem::create_directories(documents() / "bilan.csv");
    const auto resultat = enregistrer("bilan.csv", "QUJD");
    ASSERT_FALSE(resultat);
    EXPECT_EQ(resultat.message(),
              "Écriture fichier impossible : " + std::string(essai::kAppelRemplacement) + " : Is a directory");
    EXPECT_EQ(nomsDans(documents()), std::set<std::string>{"bilan.csv"});
}

TEST_F(EnregistrementReel, ContenuIllisibleNEcritRien) {
    // Four valid characters come before the "-", which standard base64 does not have. The content
    // is refused before any folder is created.
    const auto resultat = enregistrer("bilan.csv", "QUJD-");
    ASSERT_FALSE(resultat);
    EXPECT_EQ(resultat.message(), "Caractère base64 invalide");
    EXPECT_FALSE(std::filesystem::exists(racine / "profil"));
}

TEST_F(EnregistrementReel, OuvertureApresEnregistrementSansEffetSurLeResultat) {
    // The document is already written when the opener fails, so the command still answers with
    // success; the attempt itself is recorded.
    lanceur.reponse = essai::programmeIntrouvable();
    const auto resultat = enregistrer("programme.pdf", "QUJD", true);
    ASSERT_TRUE(resultat) << resultat.message();
    EXPECT_EQ(lireFichier(documents() / "programme.pdf"), "ABC");
    ASSERT_EQ(lanceur.appels->size(), 1u);
    EXPECT_EQ(lanceur.appels->front(),
              (std::vector<std::string>{std::string(kProgrammeOuverture), texteUtf8(documents() / "programme.pdf")}));
}

// A name built to run commands if any shell ever saw it is reduced to inert characters, written
// as such, and handed to the opener as one argument.
TEST_F(EnregistrementReel, MetacaracteresDuShellEcritsLitteralement) {
    const std::string nom = "$(touch /tmp/x)`id`;ls|cat&echo 'a' \"b\"\nfin.pdf";
    // Spaces, letters, digits and the dot stay, and every other character here gives one
    // underscore: "$(" becomes two, and the closing quote and line break before "fin" become two
    // more.
    const std::string propre = "__touch _tmp_x__id__ls_cat_echo _a_ _b__fin.pdf";
    const auto resultat = enregistrer(nom, "QUJD", true);
    ASSERT_TRUE(resultat) << resultat.message();
    EXPECT_EQ(resultat.valeur(), json(texteUtf8(documents() / propre)));
    EXPECT_EQ(nomsDans(documents()), std::set<std::string>{propre});
    ASSERT_EQ(lanceur.appels->size(), 1u);
    EXPECT_EQ(lanceur.appels->front(),
              (std::vector<std::string>{std::string(kProgrammeOuverture), texteUtf8(documents() / propre)}));
}

TEST_F(EnregistrementReel, LienOuvertParLePont) {
    ASSERT_TRUE(table.appeler("ouvrir_url_externe", {{"url", "https://wa.me/242060000000"}}));
    // The bare host is refused while the same host with a number after it is accepted.
    EXPECT_EQ(table.appeler("ouvrir_url_externe", {{"url", "https://wa.me"}}).message(),
              "Seule l'ouverture volontaire de WhatsApp ou des Pass officiels KORVEL est autorisée.");
    EXPECT_EQ(table.appeler("ouvrir_url_externe", json::object()).message(),
              "Commande « ouvrir_url_externe » : argument « url » manquant.");
    // The text "oui" is not taken for true: a wrong type refuses the whole call, and the last
    // check shows that no file was written.
    EXPECT_EQ(table
                  .appeler("enregistrer_fichier_local", {{"dossierApp", kDossierApp},
                                                         {"nomFichier", "a.pdf"},
                                                         {"contenuBase64", "QUJD"},
                                                         {"ouvrirApres", "oui"}})
                  .message(),
              "Commande « enregistrer_fichier_local » : l'argument « ouvrirApres » doit être un booléen.");
    // Of the four calls, only the accepted link reached the launcher.
    EXPECT_EQ(
        *lanceur.appels,
        (std::vector<std::vector<std::string>>{{std::string(kProgrammeOuverture), "https://wa.me/242060000000"}}));
    EXPECT_FALSE(std::filesystem::exists(racine / "profil"));
}

}  // namespace
}  // namespace korvel
