#include "lan/etat/ecrivain_etat.hpp"

#include <system_error>
#include <vector>

#include "fichiers/ecriture_atomique.hpp"

namespace korvel {

namespace {

constexpr std::string_view kSansDossierDonnees = "aucun dossier de données locales";

// Empty on success, else the reason as the refusals quote it.
std::optional<std::string> ecrireContenu(const RemplacementFichier& remplacer,
                                         const std::optional<std::filesystem::path>& chemin,
                                         const std::string& contenu) {
    if (!chemin) return std::string(kSansDossierDonnees);
    if (const auto erreur = remplacer(*chemin, contenu)) return erreur.texte();
    return std::nullopt;
}

}  // namespace

EcrivainEtatWifi::EcrivainEtatWifi(std::mutex& verrou, std::function<std::string()> serialiser,
                                   RemplacementFichier remplacer)
    : verrou_(verrou), serialiser_(std::move(serialiser)), remplacer_(std::move(remplacer)) {}

void EcrivainEtatWifi::demander(std::optional<std::filesystem::path> chemin) {
    demande_ = true;
    chemin_ = std::move(chemin);
}

template <typename Condition>
void EcrivainEtatWifi::attendre(std::unique_lock<std::mutex>& verrou, Condition fini) {
    while (!fini()) {
        if (!ecritureEnCours_ && attentesHorsEcriture_ == 0 && (demande_ || !enAttente_.empty()))
            mener(verrou);
        else
            changement_.wait(verrou);
    }
    menerTantQuIlReste(verrou);
}

void EcrivainEtatWifi::menerTantQuIlReste(std::unique_lock<std::mutex>& verrou) {
    // A write under way has its leader, which comes back here once it is done.
    while (!ecritureEnCours_ && (demande_ || !enAttente_.empty())) {
        if (attentesHorsEcriture_ > 0)
            changement_.wait(verrou);
        else
            mener(verrou);
    }
}

void EcrivainEtatWifi::mener(std::unique_lock<std::mutex>& verrou) {
    std::vector<ChangementConsigne*> groupe(enAttente_.begin(), enAttente_.end());
    enAttente_.clear();
    for (ChangementConsigne* changement : groupe) {
        try {
            changement->appliquer();
        } catch (...) {
            changement->exception = std::current_exception();
        }
    }

    std::optional<std::string> echec;
    if (demande_) {
        demande_ = false;
        const auto chemin = std::move(chemin_);
        chemin_.reset();
        ecritureEnCours_ = true;
        ++ecrituresCommencees_;
        try {
            const std::string contenu = chemin ? serialiser_() : std::string();
            verrou.unlock();
            try {
                echec = ecrireContenu(remplacer_, chemin, contenu);
            } catch (const std::exception& erreur) {
                echec = erreur.what();
            }
            verrou.lock();
        } catch (const std::exception& erreur) {
            // The content could not be made (out of memory): the lock was never released.
            echec = erreur.what();
        }
        ecritureEnCours_ = false;
        ++ecrituresFinies_;
    }

    // Last applied, first taken back: each finds the state as it left it.
    if (echec)
        for (auto changement = groupe.rbegin(); changement != groupe.rend(); ++changement) {
            if (!(*changement)->annuler) continue;
            try {
                (*changement)->annuler();
            } catch (...) {
                (*changement)->exception = std::current_exception();
            }
            (*changement)->echecEcriture = echec;
        }
    std::vector<std::function<void()>> suites;
    for (ChangementConsigne* changement : groupe) {
        octetsSansFil_ -= changement->suite ? changement->octets : 0;
        if (changement->suite) suites.push_back(std::move(changement->suite));
        changement->fini = true;
    }
    changement_.notify_all();
    if (suites.empty()) return;
    // The changes whose owners wait on their own thread may be gone once the lock is released.
    groupe.clear();
    verrou.unlock();
    for (auto& suite : suites) suite();
    suites.clear();
    verrou.lock();
}

void EcrivainEtatWifi::ecrire() {
    // Once a write has taken the request, nobody waits for it: every answer goes through here, the
    // reads on the event loop included, and a change's own write was waited for with its group.
    if (!demande_.load()) return;
    std::unique_lock verrou(verrou_);
    if (!demande_.load()) return;
    const std::uint64_t attendue = ecrituresCommencees_ + 1;
    attendre(verrou, [&] { return ecrituresFinies_ >= attendue; });
}

void EcrivainEtatWifi::appliquerPuisEcrire(ChangementConsigne& changement) {
    std::unique_lock verrou(verrou_);
    enAttente_.push_back(&changement);
    attendre(verrou, [&] { return changement.fini; });
}

bool EcrivainEtatWifi::appliquerPuisRappeler(ChangementConsigne& changement) {
    std::unique_lock verrou(verrou_);
    if (octetsSansFil_ > 0 && octetsSansFil_ + changement.octets > kOctetsEnAttenteSansFil) return false;
    octetsSansFil_ += changement.octets;
    enAttente_.push_back(&changement);
    menerTantQuIlReste(verrou);
    return true;
}

std::unique_lock<std::mutex> EcrivainEtatWifi::verrouillerHorsEcriture() {
    std::unique_lock verrou(verrou_);
    ++attentesHorsEcriture_;
    changement_.wait(verrou, [&] { return !ecritureEnCours_; });
    // The groups kept waiting may go again once this lock is released.
    if (--attentesHorsEcriture_ == 0) changement_.notify_all();
    return verrou;
}

std::size_t EcrivainEtatWifi::changementsEnAttente() {
    std::lock_guard verrou(verrou_);
    return enAttente_.size();
}

void EcrivainEtatWifi::nettoyerTemporaires(const std::filesystem::path& dossier) {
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
