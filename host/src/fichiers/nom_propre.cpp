#include "fichiers/nom_propre.hpp"

#include <cstddef>

namespace korvel {

namespace {

bool caractereAutorise(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-' || c == '.';
}

bool octetDeSuite(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence that starts at `debut`; a malformed sequence counts as one byte so
// that every byte of the input is consumed exactly once.
std::size_t longueurCaractere(std::string_view texte, std::size_t debut) {
    const auto tete = static_cast<unsigned char>(texte[debut]);
    std::size_t longueur = 1;
    if ((tete & 0xE0) == 0xC0)
        longueur = 2;
    else if ((tete & 0xF0) == 0xE0)
        longueur = 3;
    else if ((tete & 0xF8) == 0xF0)
        longueur = 4;
    if (debut + longueur > texte.size()) return 1;
    for (std::size_t i = 1; i < longueur; ++i)
        if (!octetDeSuite(static_cast<unsigned char>(texte[debut + i]))) return 1;
    return longueur;
}

std::string_view rogner(std::string_view texte, char c) {
    const auto debut = texte.find_first_not_of(c);
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(c) - debut + 1);
}

}  // namespace

std::string nettoyerNom(std::string_view brut, std::string_view defaut) {
    std::string remplace;
    remplace.reserve(brut.size());
    for (std::size_t i = 0; i < brut.size();) {
        const auto c = static_cast<unsigned char>(brut[i]);
        const std::size_t longueur = longueurCaractere(brut, i);
        remplace += (longueur == 1 && caractereAutorise(c)) ? static_cast<char>(c) : '_';
        i += longueur;
    }
    // Only the plain space survives the replacement above, so it is the only white space to trim.
    const std::string_view propre = rogner(rogner(remplace, ' '), '.');
    if (propre.empty() || propre.find("..") != std::string_view::npos) return std::string(defaut);
    return std::string(propre);
}

}  // namespace korvel
