#include "lan/systeme/services.hpp"

#include <openssl/rand.h>

#include <climits>

#include "commun/horloge.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

bool octetsAleatoiresSysteme(std::span<std::uint8_t> tampon) {
    return tampon.size() <= INT_MAX && RAND_bytes(tampon.data(), static_cast<int>(tampon.size())) == 1;
}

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
