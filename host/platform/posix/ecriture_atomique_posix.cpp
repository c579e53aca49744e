#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "fichiers/ecriture_atomique.hpp"
#include "fichiers/temporaire_voisin.hpp"

namespace korvel {

namespace {

constexpr mode_t kDroitsNouveauFichier = 0666;  // narrowed by the user's umask, like any new file

struct FichierTemporaire {
    std::filesystem::path chemin;
    int descripteur = -1;
};

std::optional<FichierTemporaire> creerTemporaire(const std::filesystem::path& dossier, ErreurSysteme& erreur) {
    for (int tentative = 0; tentative < kTentativesNomTemporaire; ++tentative) {
        FichierTemporaire temporaire;
        temporaire.chemin = cheminTemporaireVoisin(dossier);
        temporaire.descripteur =
            ::open(temporaire.chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kDroitsNouveauFichier);
        if (temporaire.descripteur >= 0) return temporaire;
        erreur = erreurPosix("open", errno);
        if (erreur.code != std::errc::file_exists) return std::nullopt;
    }
    return std::nullopt;
}

ErreurSysteme ecrireTout(int descripteur, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t ecrits = ::write(descripteur, octets.data(), octets.size());
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return erreurPosix("write", errno);
        }
        octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return {};
}

// Writes, flushes to the disk when asked and closes; the descriptor is closed whatever happens.
ErreurSysteme remplirEtFermer(int descripteur, std::string_view octets, Durabilite durabilite) {
    ErreurSysteme erreur = ecrireTout(descripteur, octets);
    if (!erreur && durabilite == Durabilite::Disque && ::fsync(descripteur) != 0) erreur = erreurPosix("fsync", errno);
    if (::close(descripteur) != 0 && !erreur) erreur = erreurPosix("close", errno);
    return erreur;
}

// Makes the rename itself durable. The new file is already complete and in place by then, so a
// failure here is not reported as a failed save.
void synchroniserDossier(const std::filesystem::path& dossier) {
    const int descripteur = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur < 0) return;
    ::fsync(descripteur);
    ::close(descripteur);
}

}  // namespace

ErreurSysteme remplacerFichier(const std::filesystem::path& chemin, std::string_view octets, Durabilite durabilite) {
    const std::filesystem::path dossier = dossierDe(chemin);
    ErreurSysteme erreur;
    const auto temporaire = creerTemporaire(dossier, erreur);
    if (!temporaire) return erreur;

    erreur = remplirEtFermer(temporaire->descripteur, octets, durabilite);
    if (!erreur && ::rename(temporaire->chemin.c_str(), chemin.c_str()) != 0) erreur = erreurPosix("rename", errno);
    if (erreur) {
        ::unlink(temporaire->chemin.c_str());
        return erreur;
    }
    if (durabilite == Durabilite::Disque) synchroniserDossier(dossier);
    return {};
}

}  // namespace korvel
