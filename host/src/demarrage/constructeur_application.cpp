/*
 * Fills the builder's command table with the file, Wi-Fi and update commands, the file commands
 * using their default services.
 */
#include "demarrage/constructeur_application.hpp"

#include "fichiers/commandes_fichiers.hpp"
#include "lan/commandes.hpp"
#include "maj/commandes_maj.hpp"

namespace korvel {

void enregistrerCommandesHote(ConstructeurApplication& constructeur) {
    enregistrerCommandesFichiers(constructeur.commandes);
    enregistrerCommandesWifi(constructeur.commandes, constructeur.wifi);
    // Working on a copy leaves the builder's own `maj` unchanged.
    ServicesMaj maj = constructeur.maj;
    maj.page = constructeur.page;
    enregistrerCommandesMaj(constructeur.commandes, std::move(maj));
}

}  // namespace korvel
