#include "fichiers/ecriture_atomique.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <thread>
#else
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#endif

#include "dossier_essai.hpp"

namespace korvel {
namespace {

using essai::DossierEssai;
using essai::ecrireFichier;
using essai::lireFichier;
using essai::nomsDans;

TEST(EcritureAtomique, CreePuisRemplaceEntierement) {
    DossierEssai dossier;
    std::filesystem::create_directory(dossier / cheminUtf8("Répertoire Hélène"));
    const auto chemin = dossier / cheminUtf8("Répertoire Hélène") / "bilan.csv";
    ASSERT_FALSE(remplacerFichier(chemin, std::string(5000, 'a')));
    ASSERT_FALSE(remplacerFichier(chemin, "court"));
    EXPECT_EQ(lireFichier(chemin), "court");
    EXPECT_EQ(nomsDans(chemin.parent_path()), std::set<std::string>{"bilan.csv"});
}

// The error names the call that failed, so that a user's report tells which step went wrong.
TEST(EcritureAtomique, NomOccupeParUnDossier) {
    DossierEssai dossier;
    std::filesystem::create_directory(dossier / "bilan.csv");
    const auto erreur = remplacerFichier(dossier / "bilan.csv", "x");
    EXPECT_EQ(erreur.code, std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(erreur.texte(), std::string(essai::kAppelRemplacement) + " : " + erreur.code.message());
    EXPECT_TRUE(std::filesystem::is_directory(dossier / "bilan.csv"));
    EXPECT_EQ(nomsDans(dossier.chemin()), std::set<std::string>{"bilan.csv"});
}

TEST(EcritureAtomique, DossierAbsent) {
    DossierEssai dossier;
    const auto erreur = remplacerFichier(dossier / "absent" / "bilan.csv", "x");
    EXPECT_EQ(erreur.code, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(erreur.appel, essai::kAppelCreation);
}

// A backup already on disk, which a refused or delayed replacement must leave whole and alone.
class EcritureAtomiqueSurSauvegarde : public ::testing::Test {
protected:
    EcritureAtomiqueSurSauvegarde() { ecrireFichier(chemin, "ancien contenu"); }

    DossierEssai dossier;
    const std::filesystem::path chemin = dossier / "sauvegarde.kvb";
};

#ifdef _WIN32

// Holds a file open the way an antivirus scanning it does: no sharing of deletion or rename.
class FichierTenu {
public:
    explicit FichierTenu(const std::filesystem::path& chemin)
        : poignee_(::CreateFileW(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~FichierTenu() { lacher(); }
    FichierTenu(const FichierTenu&) = delete;
    FichierTenu& operator=(const FichierTenu&) = delete;

    bool tenu() const { return poignee_ != INVALID_HANDLE_VALUE; }
    void lacher() {
        if (tenu()) ::CloseHandle(poignee_);
        poignee_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE poignee_;
};

TEST_F(EcritureAtomiqueSurSauvegarde, RemplacementAttendQuUnAutreProgrammeLacheLeFichier) {
    FichierTenu analyse(chemin);
    ASSERT_TRUE(analyse.tenu());
    std::thread fin([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        analyse.lacher();
    });
    const auto erreur = remplacerFichier(chemin, "nouveau contenu");
    fin.join();
    EXPECT_FALSE(erreur) << erreur.texte();
    EXPECT_EQ(lireFichier(chemin), "nouveau contenu");
    EXPECT_EQ(nomsDans(dossier.chemin()), std::set<std::string>{"sauvegarde.kvb"});
}

TEST_F(EcritureAtomiqueSurSauvegarde, FichierGardeOuvertRefuseSansRienPerdre) {
    FichierTenu tableur(chemin);
    ASSERT_TRUE(tableur.tenu());
    const auto erreur = remplacerFichier(chemin, "nouveau contenu");
    tableur.lacher();
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur.appel, "MoveFileExW");
    EXPECT_EQ(lireFichier(chemin), "ancien contenu");
    EXPECT_EQ(nomsDans(dossier.chemin()), std::set<std::string>{"sauvegarde.kvb"});
}

#else

// Small enough that a test write runs into it, large enough for the test binary's own needs.
constexpr rlim_t kTailleMaxFichierEssai = 1024;

// Exits 0 when the write itself failed with "file too large", as it must under the limit.
[[noreturn]] void remplacerSousLimiteDeTaille(const std::filesystem::path& chemin) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{kTailleMaxFichierEssai, kTailleMaxFichierEssai};
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(2);
    const auto erreur = remplacerFichier(chemin, std::string(4 * kTailleMaxFichierEssai, 'n'));
    std::_Exit(erreur.code == std::make_error_code(std::errc::file_too_large) && erreur.appel == "write" ? 0 : 3);
}

// A file-size limit makes write() fail part-way, as a full disk would. It runs in a child process
// so that the limit cannot reach the test runner's own output.
TEST_F(EcritureAtomiqueSurSauvegarde, EchecEnCoursDEcritureLaisseLAncienFichierIntact) {
    EXPECT_EXIT(remplacerSousLimiteDeTaille(chemin), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(lireFichier(chemin), "ancien contenu");
    EXPECT_EQ(nomsDans(dossier.chemin()), std::set<std::string>{"sauvegarde.kvb"});
}

#endif

}  // namespace
}  // namespace korvel
