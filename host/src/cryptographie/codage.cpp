/*
 * Compares secrets and spells bytes as lower-case hexadecimal or padded base64 in portable code,
 * keeping no state between calls.
 */
#include "cryptographie/cryptographie.hpp"

namespace korvel {

bool egauxEnTempsConstant(std::string_view a, std::string_view b) {
    // A difference in length returns at once; only texts of equal length are compared in full.
    if (a.size() != b.size()) return false;
    // volatile keeps the compiler from leaving the loop at the first difference.
    volatile unsigned char difference = 0;
    // XOR is zero only for equal bytes, and OR keeps any set bit until the end.
    for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string enHexadecimal(std::span<const std::uint8_t> octets) {
    static constexpr char kChiffres[] = "0123456789abcdef";
    std::string texte;
    texte.reserve(2 * octets.size());
    for (const std::uint8_t octet : octets) {
        texte += kChiffres[octet >> 4];
        texte += kChiffres[octet & 0xF];
    }
    return texte;
}

std::string enBase64(std::span<const std::uint8_t> octets) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr std::size_t kOctetsParGroupe = 3;
    std::string texte;
    // Rounds up to whole groups: 4 bytes make 2 groups, hence 8 characters.
    texte.reserve(4 * ((octets.size() + 2) / kOctetsParGroupe));
    for (std::size_t i = 0; i < octets.size(); i += kOctetsParGroupe) {
        const std::size_t presents = std::min(kOctetsParGroupe, octets.size() - i);
        // Bytes fill 24 bits from the top and missing ones stay zero: the single byte 0x4D gives
        // "TQ==".
        std::uint32_t groupe = static_cast<std::uint32_t>(octets[i]) << 16;
        if (presents > 1) groupe |= static_cast<std::uint32_t>(octets[i + 1]) << 8;
        if (presents > 2) groupe |= octets[i + 2];
        texte += kAlphabet[(groupe >> 18) & 0x3F];
        texte += kAlphabet[(groupe >> 12) & 0x3F];
        texte += presents > 1 ? kAlphabet[(groupe >> 6) & 0x3F] : '=';
        texte += presents > 2 ? kAlphabet[groupe & 0x3F] : '=';
    }
    return texte;
}

}  // namespace korvel
