/*
 * Feeds reglerMajPourAutomatisation a map in place of the real environment and checks that the
 * update services then use the given authority, relays and launch record.
 */
#include "maj/maj_automatisation.hpp"

#include <gtest/gtest.h>

#include <map>

#include "../dossier_essai.hpp"

namespace korvel {
namespace {

TEST(MajAutomatisation, ServeurEtLanceurDEssaiPrisDansLEnvironnement) {
    essai::DossierEssai dossier;
    const std::map<std::string, std::string> variables{
        {kVariableEssaiAutorite, "/essai/ca.pem"},
        {kVariableEssaiRelais, "korvel.cg:443:127.0.0.1:8443;;www.korvel.cg:443:127.0.0.1:8443"},
        {kVariableEssaiLancements, texteUtf8(dossier / "lancements.jsonl")},
    };
    ServicesMaj services;
    // A name missing from the map gives nullopt, like an unset variable.
    reglerMajPourAutomatisation(services, [&](const char* nom) -> std::optional<std::string> {
        const auto trouve = variables.find(nom);
        if (trouve == variables.end()) return std::nullopt;
        return trouve->second;
    });

    EXPECT_EQ(services.reseau.hoteSite, "korvel.cg");
    EXPECT_EQ(services.reseau.autoriteCertification, "/essai/ca.pem");
    // The doubled semicolon in the list leaves no empty relay.
    EXPECT_EQ(services.reseau.relaisConnexion,
              (std::vector<std::string>{"korvel.cg:443:127.0.0.1:8443", "www.korvel.cg:443:127.0.0.1:8443"}));
    // False means no error. Each call adds one JSON array on its own line, so the second launch
    // must not overwrite the first.
    EXPECT_FALSE(services.lanceur({"xdg-open", "/a b/setup.exe"}));
    EXPECT_FALSE(services.lanceur({"xdg-open", "/c.exe"}));
    EXPECT_EQ(essai::lireFichier(dossier / "lancements.jsonl"),
              "[\"xdg-open\",\"/a b/setup.exe\"]\n[\"xdg-open\",\"/c.exe\"]\n");
}

}  // namespace
}  // namespace korvel
