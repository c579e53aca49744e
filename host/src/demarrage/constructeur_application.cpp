#include "demarrage/constructeur_application.hpp"

#include "lan/commandes_wifi.hpp"

namespace korvel {

void enregistrerCommandesHote(ConstructeurApplication& constructeur) {
    enregistrerCommandesWifi(constructeur.commandes, constructeur.wifi);
}

}  // namespace korvel
