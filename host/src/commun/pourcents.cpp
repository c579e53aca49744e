/*
 * Decodes percent-escapes in a single left-to-right pass, so a decoded byte is not read again:
 * "%2541" gives "%41", not "A".
 */
#include "commun/pourcents.hpp"

namespace korvel {

namespace {

int valeurHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string decoderPourcents(std::string_view texte, PlusDansUrl plus) {
    std::string resultat;
    resultat.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        // Both digits must exist before they are read; a cut escape such as a final "%4" is copied
        // as it stands.
        if (c == '%' && i + 2 < texte.size()) {
            const int fort = valeurHex(texte[i + 1]);
            const int faible = valeurHex(texte[i + 2]);
            if (fort >= 0 && faible >= 0) {
                resultat.push_back(static_cast<char>(fort * 16 + faible));
                i += 2;
                continue;
            }
        }
        // An escaped plus, "%2B", was decoded above and stays a plus even with Espace.
        resultat.push_back(c == '+' && plus == PlusDansUrl::Espace ? ' ' : c);
    }
    return resultat;
}

}  // namespace korvel
