#include "fichiers/nom_propre.hpp"

#include <cstddef>

#include "commun/texte_utf8.hpp"

namespace korvel {

namespace {

bool caractereAutorise(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-' || c == '.';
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
        // One "_" per character whatever its UTF-8 length, and one per invalid run of bytes.
        const auto c = static_cast<unsigned char>(brut[i]);
        const PasUtf8 pas = pasUtf8(brut, i);
        remplace += (pas.longueur == 1 && caractereAutorise(c)) ? static_cast<char>(c) : '_';
        i += pas.longueur;
    }
    // Only the plain space survives the replacement above, so it is the only white space to trim.
    const std::string_view propre = rogner(rogner(remplace, ' '), '.');
    if (propre.empty() || propre.find("..") != std::string_view::npos) return std::string(defaut);
    return std::string(propre);
}

}  // namespace korvel
