#include "lan/etat/ecrivain_etat.hpp"

#include <system_error>

#include "fichiers/ecriture_atomique.hpp"

namespace korvel {

void EcrivainEtatWifi::preparer(std::filesystem::path chemin, std::string contenu) {
    std::lock_guard verrou(verrouAttente_);
    enAttente_.emplace(std::move(chemin), std::move(contenu));
}

void EcrivainEtatWifi::ecrire() {
    std::lock_guard ecriture(verrouEcriture_);
    std::optional<std::pair<std::filesystem::path, std::string>> aEcrire;
    {
        std::lock_guard verrou(verrouAttente_);
        aEcrire.swap(enAttente_);
    }
    if (!aEcrire) return;
    std::error_code erreur;
    std::filesystem::create_directories(aEcrire->first.parent_path(), erreur);
    // The queue of changes lives in memory only, so flushing this file to the disk at every change
    // would buy nothing against a power cut and cost most of the server's throughput.
    if (!erreur) remplacerFichier(aEcrire->first, aEcrire->second, Durabilite::Processus);
}

void EcrivainEtatWifi::nettoyerTemporaires(const std::filesystem::path& dossier) {
    std::lock_guard ecriture(verrouEcriture_);
    std::error_code erreur;
    for (std::filesystem::directory_iterator entree(dossier, erreur), fin; !erreur && entree != fin;
         entree.increment(erreur)) {
        const std::string nom = entree->path().filename().string();
        if (nom.starts_with(kPrefixeTemporaire) && nom.ends_with(kSuffixeTemporaire)) {
            std::error_code ignoree;
            std::filesystem::remove(entree->path(), ignoree);
        }
    }
}

}  // namespace korvel
