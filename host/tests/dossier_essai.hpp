#pragma once
// A fresh folder for one test, removed with everything in it at the end of the test.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "systeme/dossiers.hpp"

namespace korvel::essai {

// The system calls of an atomic save, as its errors name them.
#ifdef _WIN32
inline constexpr std::string_view kAppelCreation = "CreateFileW";
inline constexpr std::string_view kAppelRemplacement = "MoveFileExW";
#else
inline constexpr std::string_view kAppelCreation = "open";
inline constexpr std::string_view kAppelRemplacement = "rename";
#endif

// Under wine the temporary folder is under the user "Hélène": every test folder has a name
// outside ASCII.
class DossierEssai {
public:
    DossierEssai() {
        constexpr int kTentatives = 16;
        std::random_device hasard;
        for (int tentative = 0; tentative < kTentatives; ++tentative) {
            chemin_ = dossierTemporaire() / ("korvel-essai-" + std::to_string(hasard()));
            if (std::filesystem::create_directory(chemin_)) return;
        }
        throw std::runtime_error("dossier d'essai impossible à créer");
    }
    ~DossierEssai() {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }
    DossierEssai(const DossierEssai&) = delete;
    DossierEssai& operator=(const DossierEssai&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    std::filesystem::path operator/(const std::filesystem::path& suite) const { return chemin_ / suite; }

private:
    std::filesystem::path chemin_;
};

inline std::string lireFichier(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

inline void ecrireFichier(const std::filesystem::path& chemin, const std::string& contenu) {
    std::ofstream(chemin, std::ios::binary) << contenu;
}

// The names in a folder, to check that nothing but the expected files was left there.
inline std::set<std::string> nomsDans(const std::filesystem::path& dossier) {
    std::set<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier))
        noms.insert(texteUtf8(entree.path().filename()));
    return noms;
}

}  // namespace korvel::essai
