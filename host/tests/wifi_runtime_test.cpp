/*
 * Checks that a newly built WifiRuntime, queried through the registered host commands, reports an
 * inactive server at revision 1 without sessions; comparing parsed JSON makes key order
 * irrelevant.
 */
#include <gtest/gtest.h>

#include "demarrage/constructeur_application.hpp"

namespace korvel {
namespace {

TEST(WifiRuntime, FormeArreteeAuDemarrage) {
    ConstructeurApplication constructeur;
    constructeur.wifi = std::make_shared<WifiRuntime>();
    enregistrerCommandesHote(constructeur);
    const auto reponse = constructeur.commandes.appeler("etat_serveur_wifi", nlohmann::json::object());
    ASSERT_TRUE(reponse);
    EXPECT_EQ(
        reponse.valeur(),
        nlohmann::json(R"({"actif":false,"ip":"127.0.0.1","port":47820,"revision":1,"sessions":[],"url_base":""})"));
}

}  // namespace
}  // namespace korvel
