/*
 * Checks hashing, base64 and system randomness through their results alone: fixed inputs against
 * known outputs for the first two, and two draws compared with each other for the third.
 */
#include "cryptographie/cryptographie.hpp"

#include <gtest/gtest.h>

#include <string>

namespace korvel {
namespace {

// Only a view: the text must outlive the span.
std::span<const std::uint8_t> octetsDe(std::string_view texte) {
    return {reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()};
}

// Published test vectors (FIPS 180-2 for SHA-256, RFC 4648 for base64): each system's library
// must give the same digests, or the update checks and the page's script hashes would differ.
TEST(Cryptographie, Sha256DesVecteursPublies) {
    const struct {
        // An owning string, since the million-letter input is a temporary that a view would
        // outlast.
        std::string entree;
        std::string_view attendu;
    } cas[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(enHexadecimal(sha256(entree)), attendu) << entree.size() << " octets";
}

TEST(Cryptographie, Base64AvecEtSansRemplissage) {
    // Lengths of 1, 2 and 3 bytes cover two, one and no padding signs. The bytes ff fe split into
    // 63, 63 and 56, hence "//4=", which also pins the standard alphabet with its slash.
    const std::pair<std::string_view, std::string_view> cas[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (const auto& [entree, attendu] : cas) EXPECT_EQ(enBase64(octetsDe(entree)), attendu) << entree;
}

TEST(Cryptographie, HasardDuSystemeRemplitChaqueTirage) {
    // Both start as zeros, so draws that reported success without writing would compare equal.
    std::array<std::uint8_t, 32> a{}, b{};
    ASSERT_TRUE(octetsAleatoiresSysteme(a));
    ASSERT_TRUE(octetsAleatoiresSysteme(b));
    EXPECT_NE(a, b);
    EXPECT_TRUE(octetsAleatoiresSysteme(std::span<std::uint8_t>{}));
}

}  // namespace
}  // namespace korvel
