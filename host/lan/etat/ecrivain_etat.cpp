#include "lan/etat/ecrivain_etat.hpp"

#include <system_error>

#include "fichiers/ecriture_atomique.hpp"

namespace korvel {

void EcrivainEtatWifi::preparer(std::filesystem::path chemin, std::string contenu) {
    std::lock_guard verrou(verrouAttente_);
    enAttente_.emplace(std::move(chemin), std::move(contenu));
}

namespace {

// The file outlives a crash of the program; flushing it to the disk at every change would also
// cover a power cut, at the cost of most of the server's throughput.
ErreurSysteme remplacerEtat(const std::filesystem::path& chemin, const std::string& contenu) {
    std::error_code erreur;
    std::filesystem::create_directories(chemin.parent_path(), erreur);
    if (erreur) return {"create_directories", erreur};
    return remplacerFichier(chemin, contenu, Durabilite::Processus);
}

}  // namespace

void EcrivainEtatWifi::ecrire() {
    std::lock_guard ecriture(verrouEcriture_);
    std::optional<std::pair<std::filesystem::path, std::string>> aEcrire;
    {
        std::lock_guard verrou(verrouAttente_);
        aEcrire.swap(enAttente_);
    }
    if (aEcrire) remplacerEtat(aEcrire->first, aEcrire->second);
}

ErreurSysteme EcrivainEtatWifi::ecrireMaintenant(const std::filesystem::path& chemin, const std::string& contenu) {
    // A write already under way finishes first; what was prepared before is older than this.
    std::lock_guard ecriture(verrouEcriture_);
    {
        std::lock_guard verrou(verrouAttente_);
        enAttente_.reset();
    }
    return remplacerEtat(chemin, contenu);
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
