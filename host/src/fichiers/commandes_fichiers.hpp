#pragma once
// The bridge commands that save a file into the user's Documents and open an allowed link.
#include "pont/table_commandes.hpp"
#include "systeme/dossiers.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {

struct ServicesFichiers {
    LectureEnvironnement environnement = lireEnvironnementProcessus;
    DossierConnu documents = dossierDocumentsSysteme;
    LanceurProcessus lanceur = lancerSansAttendre;
};

// Registers `enregistrer_fichier_local` and `ouvrir_url_externe`.
void enregistrerCommandesFichiers(TableCommandes& table, ServicesFichiers services = {});

}  // namespace korvel
