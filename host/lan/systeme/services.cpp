#include "lan/systeme/services.hpp"

#include "commun/horloge.hpp"
#include "cryptographie/cryptographie.hpp"
#include "fichiers/ecriture_atomique.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

// The file outlives a crash of the program; flushing it to the disk at every write would also
// cover a power cut, at the cost of most of the server's throughput.
ErreurSysteme remplacerFichierEtat(const std::filesystem::path& chemin, std::string_view octets) {
    std::error_code erreur;
    std::filesystem::create_directories(chemin.parent_path(), erreur);
    if (erreur) return {"create_directories", erreur};
    return remplacerFichier(chemin, octets, Durabilite::Processus);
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
