#include "lan/systeme/services.hpp"

#include "commun/horloge.hpp"
#include "cryptographie/cryptographie.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

ServicesSysteme servicesSystemeReels() {
    return {
        .horloge = &maintenantMs,
        .aleatoire = &octetsAleatoiresSysteme,
        .sonde = &sonderAdresseUdp,
        .environnement = &lireEnvironnementProcessus,
        .chercherActif = &chercherEntreeActif,
        .nomMachine = &nomMachineSysteme,
    };
}

}  // namespace korvel
