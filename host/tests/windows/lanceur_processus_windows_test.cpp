#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "../dossier_essai.hpp"
#include "fichiers/ouverture_externe.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// How long a started program may take to show its effect; a bound for failure, not a pace.
constexpr auto kAttenteMaxEffet = 20s;
constexpr auto kIntervalleSondage = 20ms;

bool attendreFichier(const std::filesystem::path& chemin) {
    const auto limite = std::chrono::steady_clock::now() + kAttenteMaxEffet;
    while (!std::filesystem::exists(chemin)) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(kIntervalleSondage);
    }
    return true;
}

// The started program gets back each argument whole, whatever quotes, backslashes, spaces, shell
// characters or letters outside ASCII it holds: the command line is written for the C runtime's
// own splitting, and no shell reads it.
TEST(LanceurProcessusWindows, ChaqueArgumentRevientEntier) {
    essai::DossierEssai dossier;
    const auto sortie = dossier / "arguments.txt";
    const std::vector<std::string> arguments = {
        "simple",
        "deux mots",
        "",
        "guillemet\"dedans",
        "fin\\",
        "C:\\dossier avec espace\\",
        "\\\\\"",
        "a\\\\b",
        "%PATH% & del x | y > z ^ $(touch x)",
        "Hélène à l'opéra",
        "\ttab\n",
    };
    std::vector<std::string> commande = {KORVEL_PROGRAMME_ARGUMENTS, texteUtf8(sortie)};
    commande.insert(commande.end(), arguments.begin(), arguments.end());

    ASSERT_FALSE(lancerSansAttendre(commande));
    ASSERT_TRUE(attendreFichier(sortie));
    std::string attendu;
    for (const auto& argument : arguments) attendu += argument + "\n";
    EXPECT_EQ(essai::lireFichier(sortie), attendu);
}

TEST(LanceurProcessusWindows, ProgrammeIntrouvableOuVecteurVide) {
    const auto introuvable = lancerSansAttendre({"C:\\absent\\korvel-programme.exe", "x"});
    EXPECT_EQ(introuvable.code, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(introuvable.appel, "CreateProcessW");
    // Never searched for in the PATH: a bare name is not a program's full path.
    EXPECT_TRUE(lancerSansAttendre({"cmd.exe", "/c", "exit"}));
    EXPECT_EQ(lancerSansAttendre({}).code, std::make_error_code(std::errc::invalid_argument));
    EXPECT_EQ(lancerSansAttendre({std::string(kProgrammeOuverture)}).code,
              std::make_error_code(std::errc::invalid_argument));
}

// A saved file is opened to be shown. One whose type the shell runs as a program would run what
// the page wrote into it: refused, whatever the letter case.
TEST(LanceurProcessusWindows, OuvertureRefuseLesTypesQueLeSystemeExecute) {
    essai::DossierEssai dossier;
    for (const char* nom : {"programme.exe", "script.BAT", "lien.lnk", "page.hta", "x.pdf.cmd", "macro.Js"}) {
        const auto chemin = dossier / nom;
        essai::ecrireFichier(chemin, "echo > " + texteUtf8(dossier / "execute.txt"));
        EXPECT_EQ(lancerSansAttendre({std::string(kProgrammeOuverture), texteUtf8(chemin)}).code,
                  std::make_error_code(std::errc::permission_denied))
            << nom;
    }
    EXPECT_FALSE(std::filesystem::exists(dossier / "execute.txt"));
}

TEST(LanceurProcessusWindows, OuvertureDUnFichierAbsentRapporteLErreurDuSysteme) {
    essai::DossierEssai dossier;
    const auto erreur = lancerSansAttendre({std::string(kProgrammeOuverture), texteUtf8(dossier / "absent.pdf")});
    EXPECT_TRUE(erreur);
    EXPECT_EQ(erreur.appel, "ShellExecuteExW");
    EXPECT_NE(erreur.code, std::make_error_code(std::errc::permission_denied));
}

}  // namespace
}  // namespace korvel
