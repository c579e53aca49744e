// Which addresses from the web view belong to the application's page: only those are served
// from the asset table, may navigate the window and may call the host.
#include "platform/windows/origine_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvel {
namespace {

TEST(OriginePage, SeulesLesAdressesDeLOrigineDeLaPageOntUnChemin) {
    const std::vector<std::pair<std::wstring, std::string>> cas{
        {L"https://app.korvel.invalid/index.html", "/index.html"},
        {L"https://app.korvel.invalid", "/"},
        {L"https://app.korvel.invalid/", "/"},
        {L"https://app.korvel.invalid?invite=123456", "/"},
        {L"https://app.korvel.invalid/assets/index-3f2a.js?v=2#haut", "/assets/index-3f2a.js"},
        {L"https://app.korvel.invalid/rejoindre-equipe/H%C3%A9l%C3%A8ne", "/rejoindre-equipe/H%C3%A9l%C3%A8ne"},
        {L"https://app.korvel.invalid/pièce", "/pièce"},
        {L"https://app.korvel.invalid.exemple.com/index.html", ""},
        {L"https://app.korvel.invalid:8443/index.html", ""},
        {L"https://app.korvel.invalid@exemple.com/", ""},
        {L"https://impression.korvel.invalid/page.html", ""},
        {L"http://app.korvel.invalid/index.html", ""},
        {L"korvel://app/index.html", ""},
        {L"about:blank", ""},
        {L"", ""},
    };
    for (const auto& [adresse, chemin] : cas)
        EXPECT_EQ(cheminSurOrigine(adresse), chemin) << std::string(adresse.begin(), adresse.end());
}

}  // namespace
}  // namespace korvel
