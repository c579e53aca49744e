/*
 * Checks decoderBase64Souple from three sides: short hand-written pairs, inputs it must refuse,
 * and a kilobyte of generated bytes. The first two tests draw the border between what is
 * tolerated, such as missing padding or ASCII blanks, and what ends in an error message. The last
 * one builds its input with encoder and decodes the same text twice, in one piece and cut into
 * lines, expecting identical bytes.
 */
#include "fichiers/base64_souple.hpp"

#include <gtest/gtest.h>

namespace korvel {
namespace {

constexpr std::size_t kColonnesMessagerie = 76;

// A plain reference encoder, to build long inputs without hard-coding them.
std::string encoder(const std::string& octets) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texte;
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        std::uint32_t bloc = 0;
        for (std::size_t j = 0; j < 3; ++j)
            bloc = (bloc << 8) | (j < n ? static_cast<unsigned char>(octets[i + j]) : 0u);
        // A group of n bytes fills n + 1 characters and "=" takes the rest. The single byte "A"
        // (0x41) gives the block 0x410000, whose first two 6-bit indexes are both 16: "QQ", then
        // "==".
        for (std::size_t j = 0; j < 4; ++j) texte += j <= n ? alphabet[(bloc >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return texte;
}

TEST(Base64Souple, DecodageTolerant) {
    struct Cas {
        std::string texte;
        std::string attendu;
    };
    const Cas cas[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QUI=xyz", "AB"},
        {"QUI=-!*", "AB"},  // nothing after the first "=" is read
        {"QUI", "AB"},
        {"QQ", "A"},
        {"QQ==", "A"},
        {"QUJDQ", "ABC"},  // a lone last character is dropped
        {"", ""},
        {"=QUJD", ""},
        {" Q U\tJ\r\nD\f", "ABC"},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cas) {
        const auto resultat = decoderBase64Souple(c.texte);
        ASSERT_TRUE(resultat) << c.texte;
        EXPECT_EQ(resultat.valeur(), c.attendu) << c.texte;
    }
}

TEST(Base64Souple, CaractereHorsAlphabetRefuse) {
    // "-" and "_" belong to the URL-safe alphabet only; a vertical tab is not white space here.
    const std::string refuses[] = {"QUJD-", "QUJ_", "QU\vJD", "QUJD\xc3\xa9", std::string("QU\0JD", 5)};
    for (const auto& texte : refuses) {
        const auto resultat = decoderBase64Souple(texte);
        ASSERT_FALSE(resultat) << texte;
        EXPECT_EQ(resultat.message(), "Caractère base64 invalide");
    }
}

TEST(Base64Souple, LignesDeSoixanteSeizeColonnesEtTousLesOctets) {
    std::string octets;
    for (int tour = 0; tour < 4; ++tour)
        for (int octet = 0; octet < 256; ++octet) octets += static_cast<char>(octet);
    const std::string continu = encoder(octets);
    std::string coupe;
    // 1024 bytes encode to 1368 characters, so this makes exactly 18 full lines of 76.
    for (std::size_t i = 0; i < continu.size(); i += kColonnesMessagerie)
        coupe += continu.substr(i, kColonnesMessagerie) + "\r\n";

    EXPECT_EQ(decoderBase64Souple(continu).valeur(), octets);
    EXPECT_EQ(decoderBase64Souple(coupe).valeur(), octets);
}

}  // namespace
}  // namespace korvel
