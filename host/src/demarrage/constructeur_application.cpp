#include "demarrage/constructeur_application.hpp"

#include "fichiers/commandes_fichiers.hpp"
#include "lan/commandes.hpp"

namespace korvel {

void enregistrerCommandesHote(ConstructeurApplication& constructeur) {
    enregistrerCommandesFichiers(constructeur.commandes);
    enregistrerCommandesWifi(constructeur.commandes, constructeur.wifi);
}

}  // namespace korvel
