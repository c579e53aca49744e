// Text that arrives from outside: invalid UTF-8, case, cuts and trimming.
#include "commun/texte_utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace korvel {
namespace {

TEST(TexteUtf8, RemplacementMinusculesEtCoupe) {
    const std::pair<std::string, std::string> remplacements[] = {
        {"abc", "abc"},
        {"\xC3\xA9", "é"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x8E\xAD", "\xF0\x9F\x8E\xAD"},
    };
    for (const auto& [entree, attendu] : remplacements) EXPECT_EQ(remplacerUtf8Invalide(entree), attendu);
    EXPECT_EQ(enMinuscules("ÉLODIE Ñoño ŒUVRE Ÿ ĀŁŽ"), "élodie ñoño œuvre ÿ āłž");
    EXPECT_EQ(premiersCaracteres("éléphant", 3), "élé");
    EXPECT_EQ(premiersCaracteres("ab", 3), "ab");
    EXPECT_EQ(rognerEspaces("  a b \t\r\n"), "a b");
}

// Protocol words change case by ASCII rules only, whatever the locale: a Latin capital in a header
// value or a file name stays as it came.
TEST(TexteUtf8, CasseAsciiSeulement) {
    EXPECT_EQ(enMinusculesAscii("Content-TYPE: Élan.SVG"), "content-type: Élan.svg");
    EXPECT_EQ(enMajusculesAscii("get é"), "GET é");
}

}  // namespace
}  // namespace korvel
