/*
 * Joins a fixed prefix and suffix around a random part to name a temporary file in a given folder;
 * the file itself is not created here.
 */
#include "fichiers/temporaire_voisin.hpp"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "fichiers/ecriture_atomique.hpp"

namespace korvel {

namespace {

std::string suffixeAleatoire() {
    std::random_device hasard;
    // Two 32-bit draws fill 64 bits, printed as 16 hex digits with leading zeros; the 17th char
    // holds the terminating null.
    const std::uint64_t valeur = (static_cast<std::uint64_t>(hasard()) << 32) | hasard();
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(valeur));
    return texte;
}

}  // namespace

std::filesystem::path cheminTemporaireVoisin(const std::filesystem::path& dossier) {
    return dossier / (std::string(kPrefixeTemporaire) + suffixeAleatoire() + std::string(kSuffixeTemporaire));
}

std::filesystem::path dossierDe(const std::filesystem::path& chemin) {
    return chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
}

}  // namespace korvel
