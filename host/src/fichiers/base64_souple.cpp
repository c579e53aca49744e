/*
 * Decodes base64 in one pass. A table built at compile time classes each byte as a sextet, white
 * space or a foreign character; four sextets fill an accumulator that empties as three bytes, and
 * a short last group is flushed after the loop.
 */
#include "fichiers/base64_souple.hpp"

#include <array>
#include <cstdint>

namespace korvel {

namespace {

// Both markers are negative, so they cannot be confused with a sextet, 0 to 63.
constexpr int kHorsAlphabet = -1;
constexpr int kBlanc = -2;

constexpr std::array<int, 256> tableDecodage() {
    std::array<int, 256> table{};
    table.fill(kHorsAlphabet);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    for (const char blanc : {'\t', '\n', '\f', '\r', ' '}) table[static_cast<unsigned char>(blanc)] = kBlanc;
    return table;
}

constexpr auto kDecodage = tableDecodage();

}  // namespace

Resultat<std::string> decoderBase64Souple(std::string_view texte) {
    std::string octets;
    // Three bytes for each full group of four characters, plus up to two for a short last group.
    octets.reserve(texte.size() / 4 * 3 + 2);
    std::uint32_t accumulateur = 0;
    int sextets = 0;
    for (const char c : texte) {
        // Tested before the lookup, since "=" is not in the alphabet and would be refused;
        // whatever follows it is not examined.
        if (c == '=') break;
        const int valeur = kDecodage[static_cast<unsigned char>(c)];
        if (valeur == kBlanc) continue;
        if (valeur == kHorsAlphabet) return refuser(std::string(kMessageBase64Invalide));
        accumulateur = (accumulateur << 6) | static_cast<std::uint32_t>(valeur);
        // "TWFu" gives sextets 19, 22, 5 and 46, which make 0x4D616E, the three bytes of "Man".
        if (++sextets == 4) {
            octets += static_cast<char>((accumulateur >> 16) & 0xFF);
            octets += static_cast<char>((accumulateur >> 8) & 0xFF);
            octets += static_cast<char>(accumulateur & 0xFF);
            accumulateur = 0;
            sextets = 0;
        }
    }
    // A lone sextet carries less than a byte and is dropped; two or three carry one or two bytes.
    if (sextets == 2) {
        // Twelve bits are held and the low four are dropped: "TQ" gives 19 * 64 + 16 = 1232, and
        // 1232 >> 4 is 77, "M".
        octets += static_cast<char>((accumulateur >> 4) & 0xFF);
    } else if (sextets == 3) {
        // Eighteen bits are held and the low two are dropped, so "TWE" gives "Ma".
        octets += static_cast<char>((accumulateur >> 10) & 0xFF);
        octets += static_cast<char>((accumulateur >> 2) & 0xFF);
    }
    return octets;
}

}  // namespace korvel
