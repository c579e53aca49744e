#include "systeme/lanceur_processus.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "dossier_essai.hpp"

namespace korvel {
namespace {

using namespace std::chrono_literals;

// How long a started program may take to show its effect; a bound for failure, not a pace.
constexpr auto kAttenteMaxEffet = 10s;
constexpr auto kIntervalleSondage = 10ms;

template <typename Condition>
bool attendre(Condition condition) {
    const auto limite = std::chrono::steady_clock::now() + kAttenteMaxEffet;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(kIntervalleSondage);
    }
    return true;
}

bool aucunEnfantRestant() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

// Runs in the test folder so that an injected command, if a shell ever ran one, would leave its
// file where the test looks.
class RepertoireCourant {
public:
    explicit RepertoireCourant(const std::filesystem::path& dossier) : ancien_(std::filesystem::current_path()) {
        std::filesystem::current_path(dossier);
    }
    ~RepertoireCourant() { std::filesystem::current_path(ancien_); }

private:
    std::filesystem::path ancien_;
};

TEST(LanceurProcessus, ArgumentTransmisSansShellEtEnfantRecolte) {
    essai::DossierEssai dossier;
    RepertoireCourant ici(dossier.chemin());
    const std::string piege = "$(touch injecte1);`touch injecte2`|touch injecte3&touch injecte4 'x' \"y\"\nz";

    ASSERT_FALSE(lancerSansAttendre({"touch", piege}));

    ASSERT_TRUE(attendre([&] { return std::filesystem::exists(dossier / piege); }));
    EXPECT_EQ(essai::nomsDans(dossier.chemin()), std::set<std::string>{piege});
    EXPECT_TRUE(attendre(aucunEnfantRestant)) << "le processus terminé n'a pas été récolté";
}

TEST(LanceurProcessus, ProgrammeIntrouvableOuVecteurVide) {
    const auto introuvable = lancerSansAttendre({"/chemin/absent/korvel-programme", "x"});
    EXPECT_EQ(introuvable.code, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(introuvable.texte(), "posix_spawnp : " + introuvable.code.message());
    EXPECT_EQ(lancerSansAttendre({}).code, std::make_error_code(std::errc::invalid_argument));
}

}  // namespace
}  // namespace korvel
