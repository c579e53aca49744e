/*
 * Repairs, trims, lower-cases and cuts text held as UTF-8 bytes. pasUtf8 is the strict step: it
 * tells how far to advance and whether that stretch is valid, and remplacerUtf8Invalide loops on
 * it. enMinuscules and premiersCaracteres look only at lead or continuation bits, so they rely on
 * input that is already valid. rognerEspaces returns a view into its argument, whose bytes must
 * outlive the result; the other text functions return new strings.
 */
#include "commun/texte_utf8.hpp"

#include <cstdint>

namespace korvel {

namespace {

constexpr std::string_view kCaractereRemplacement = "\xEF\xBF\xBD";

bool estContinuation(unsigned char octet) {
    return (octet & 0xC0) == 0x80;
}

void ajouterUtf8(std::string& sortie, std::uint32_t point) {
    if (point < 0x80) {
        sortie.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        sortie.push_back(static_cast<char>(0xC0 | (point >> 6)));
        sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        // Only two-byte letters are ever rewritten here.
        sortie.push_back(static_cast<char>(0xE0 | (point >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

std::uint32_t minusculeLatine(std::uint32_t p) {
    if (p >= 'A' && p <= 'Z') return p + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (p >= 0xC0 && p <= 0xDE && p != 0xD7) return p + 0x20;
    // The small form of this capital lies back in Latin-1, away from its neighbours' pairs.
    if (p == 0x178) return 0xFF;
    // Capitals are even here and the small letter follows: 0x152 becomes 0x153, while 0x153 stays.
    if ((p >= 0x100 && p <= 0x137) || (p >= 0x14A && p <= 0x177)) return (p % 2 == 0) ? p + 1 : p;
    // The parity is reversed in these ranges: 0x17D becomes 0x17E.
    if ((p >= 0x139 && p <= 0x148) || (p >= 0x179 && p <= 0x17E)) return (p % 2 == 1) ? p + 1 : p;
    return p;
}

}  // namespace

PasUtf8 pasUtf8(std::string_view o, std::size_t debut) {
    const auto b0 = static_cast<unsigned char>(o[debut]);
    if (b0 < 0x80) return {1, true};
    std::size_t longueur = 0;
    unsigned char min1 = 0x80, max1 = 0xBF;
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        longueur = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        longueur = 3;
        // A second byte below A0 would make an overlong form.
        if (b0 == 0xE0) min1 = 0xA0;
        // A second byte above 9F would encode a surrogate.
        if (b0 == 0xED) max1 = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        longueur = 4;
        if (b0 == 0xF0) min1 = 0x90;
        // A second byte above 8F would go past U+10FFFF.
        if (b0 == 0xF4) max1 = 0x8F;
    } else
        return {1, false};
    for (std::size_t i = 1; i < longueur; ++i) {
        if (debut + i >= o.size()) return {i, false};
        const auto b = static_cast<unsigned char>(o[debut + i]);
        const bool valide = i == 1 ? (b >= min1 && b <= max1) : estContinuation(b);
        // The step stops before the offending byte, which is then read as a new start: E2 82 41
        // gives an invalid step of 2, then a valid "A".
        if (!valide) return {i, false};
    }
    return {longueur, true};
}

std::string remplacerUtf8Invalide(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        const PasUtf8 pas = pasUtf8(octets, i);
        if (pas.valide)
            sortie.append(octets.substr(i, pas.longueur));
        else
            sortie.append(kCaractereRemplacement);
        i += pas.longueur;
    }
    return sortie;
}

std::string_view rognerEspaces(std::string_view texte) {
    constexpr std::string_view kEspaces = " \t\n\r\f\v";
    const auto debut = texte.find_first_not_of(kEspaces);
    if (debut == std::string_view::npos) return {};
    const auto fin = texte.find_last_not_of(kEspaces);
    return texte.substr(debut, fin - debut + 1);
}

std::string enMinuscules(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const auto b0 = static_cast<unsigned char>(texte[i]);
        if (b0 < 0x80) {
            sortie.push_back(static_cast<char>(minusculeLatine(b0)));
            ++i;
        } else if ((b0 & 0xE0) == 0xC0 && i + 1 < texte.size()) {
            // For example C3 89 gives 0xC9, which maps to 0xE9 and is written back as C3 A9.
            const std::uint32_t point = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3Fu);
            ajouterUtf8(sortie, minusculeLatine(point));
            i += 2;
        } else {
            // Bytes of three- and four-byte characters come through here one at a time, unchanged.
            sortie.push_back(texte[i]);
            ++i;
        }
    }
    return sortie;
}

namespace {

// Bytes of multi-byte characters fall outside both letter ranges, so they are left alone.
template <char Debut, char Fin, int Decalage>
std::string changerCasseAscii(std::string_view texte) {
    std::string sortie(texte);
    for (char& c : sortie)
        if (c >= Debut && c <= Fin) c = static_cast<char>(c + Decalage);
    return sortie;
}

}  // namespace

std::string enMinusculesAscii(std::string_view texte) {
    return changerCasseAscii<'A', 'Z', 'a' - 'A'>(texte);
}

std::string enMajusculesAscii(std::string_view texte) {
    return changerCasseAscii<'a', 'z', 'A' - 'a'>(texte);
}

std::string premiersCaracteres(std::string_view texte, std::size_t maximum) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (estContinuation(static_cast<unsigned char>(texte[i]))) continue;
        // The cut falls on the lead byte of the first character too many, so none is split: "été"
        // with a maximum of 2 stops at byte 3 and gives "ét".
        if (caracteres == maximum) return std::string(texte.substr(0, i));
        ++caracteres;
    }
    return std::string(texte);
}

}  // namespace korvel
