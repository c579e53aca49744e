#include "fichiers/nom_propre.hpp"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(NomPropre, NomsDeFichierEtDeDossier) {
    struct Cas {
        std::string brut;
        std::string_view defaut;
        std::string attendu;
    };
    const Cas cas[] = {
        // Becomes "_.._x.pdf", which still holds "..": the default wins.
        {"../../x.pdf", kNomFichierParDefaut, "document-korvel.pdf"},
        {"Fiche répétition 12/05.pdf", kNomFichierParDefaut, "Fiche r_p_tition 12_05.pdf"},
        {"...", kDossierAppParDefaut, "KORVEL"},
        {"   ", kDossierAppParDefaut, "KORVEL"},
        {"", kDossierAppParDefaut, "KORVEL"},
        {"KORVEL Scenarel Pro", kDossierAppParDefaut, "KORVEL Scenarel Pro"},
        {"  .rapport.csv. ", kNomFichierParDefaut, "rapport.csv"},
        {"bilan..csv", kNomFichierParDefaut, "document-korvel.pdf"},
        {"C:\\Users\\x.pdf", kNomFichierParDefaut, "C__Users_x.pdf"},
        {"tab\there", kNomFichierParDefaut, "tab_here"},
        // One "_" per character, whatever its UTF-8 length; a stray byte counts as one character.
        {"a🎭b\xff.pdf", kNomFichierParDefaut, "a_b_.pdf"},
        // A cut sequence is one invalid run, so one "_".
        {"x\xE2\x82.pdf", kNomFichierParDefaut, "x_.pdf"},
        {"Théâtre", kDossierAppParDefaut, "Th__tre"},
        {"_-_", kDossierAppParDefaut, "_-_"},
    };
    for (const auto& c : cas) EXPECT_EQ(nettoyerNom(c.brut, c.defaut), c.attendu) << c.brut;
}

}  // namespace
}  // namespace korvel
