/*
 * Counts the open connections, their threads and the request-body bytes in flight, all under one
 * mutex, and refuses or delays what would pass the limits. Each count is held by an object whose
 * destructor gives it back, so an early return cannot leave it raised. A stop interrupts the
 * registered sockets, then waits for the connection and thread counts to reach zero.
 */
#include "lan/http/suivi_connexions.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cryptographie/cryptographie.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

PlaceConnexion::PlaceConnexion(std::shared_ptr<SuiviConnexions> suivi, std::string adresse, int descripteur)
    : suivi_(std::move(suivi)), adresse_(std::move(adresse)), descripteur_(descripteur) {}

PlaceConnexion::~PlaceConnexion() {
    if (suivi_) suivi_->liberer(adresse_, descripteur_);
}

FilConnexion::FilConnexion(std::shared_ptr<SuiviConnexions> suivi) : suivi_(std::move(suivi)) {
    std::lock_guard verrou(suivi_->verrou_);
    ++suivi_->fils_;
}

FilConnexion::~FilConnexion() {
    if (!suivi_) return;  // moved into the thread
    // The thread's crypto state is given back now rather than at its exit, which the stop cannot see.
    rendreEtatCryptoDuFil();
    // Lowered last: at zero, `attendreFin` may return, and the crypto state must be back by then.
    std::lock_guard verrou(suivi_->verrou_);
    --suivi_->fils_;
    suivi_->fin_.notify_all();
}

PartCorps::~PartCorps() {
    suivi_->rendreCorps(octets_);
}

std::optional<PlaceConnexion> SuiviConnexions::reserver(const std::string& adresse, int descripteur) {
    std::lock_guard verrou(verrou_);
    // Creates a zero entry for an address not seen yet. The refusal below removes it again, so
    // that refused addresses do not pile up in the map; an address already at its own limit keeps
    // its count.
    std::size_t& deCetteAdresse = parAdresse_[adresse];
    if (enCours_ >= kMaxConnexionsSimultanees || deCetteAdresse >= kMaxConnexionsParAdresse) {
        if (deCetteAdresse == 0) parAdresse_.erase(adresse);
        return std::nullopt;
    }
    ++enCours_;
    ++deCetteAdresse;
    descripteurs_.insert(descripteur);
    return PlaceConnexion(shared_from_this(), adresse, descripteur);
}

void SuiviConnexions::liberer(const std::string& adresse, int descripteur) {
    std::lock_guard verrou(verrou_);
    descripteurs_.erase(descripteur);
    // An address going from 1 to 0 leaves the map, which thus holds only addresses with a
    // connection.
    if (const auto place = parAdresse_.find(adresse); place != parAdresse_.end() && --place->second == 0)
        parAdresse_.erase(place);
    --enCours_;
    fin_.notify_all();
}

void SuiviConnexions::interrompreToutes() {
    // Under the lock, so that no descriptor here has been closed by its thread yet (the thread
    // leaves this set before it closes its socket).
    std::lock_guard verrou(verrou_);
    for (const int descripteur : descripteurs_) interrompreSocket(descripteur);
}

void SuiviConnexions::attendreFin() {
    std::unique_lock verrou(verrou_);
    // Both counts matter: a connection may have given its place back while its thread is still
    // finishing.
    fin_.wait(verrou, [&] { return enCours_ == 0 && fils_ == 0; });
}

std::size_t SuiviConnexions::enCours() const {
    std::lock_guard verrou(verrou_);
    return enCours_;
}

std::size_t SuiviConnexions::corpsEnVol() const {
    std::lock_guard verrou(verrou_);
    return corpsEnVol_;
}

std::optional<PartCorps> SuiviConnexions::reserverCorps(std::size_t octets,
                                                        std::chrono::steady_clock::time_point echeance) {
    std::unique_lock verrou(verrou_);
    // Sleeps until enough bytes are given back or the deadline passes. A body larger than the
    // whole budget can never fit, so it waits out the deadline and gets nothing.
    if (!corpsRendu_.wait_until(verrou, echeance, [&] { return corpsEnVol_ + octets <= kBudgetCorpsEnVol; }))
        return std::nullopt;
    corpsEnVol_ += octets;
    corpsDepuisRestitution_ += octets;
    // Built in place, so no temporary is destroyed here: its destructor would call `rendreCorps`,
    // which takes the lock already held.
    return std::optional<PartCorps>(std::in_place, *this, octets);
}

void SuiviConnexions::rendreCorps(std::size_t octets) {
    bool restituer = false;
    {
        std::lock_guard verrou(verrou_);
        corpsEnVol_ -= octets;
        // Memory is handed back only when no body is left and enough bytes were reserved since the
        // last time, so small requests do not each pay for a trim. The trim itself runs after the
        // lock is released.
        if (corpsEnVol_ == 0 && corpsDepuisRestitution_ >= kSeuilRestitutionMemoire) {
            corpsDepuisRestitution_ = 0;
            restituer = true;
        }
    }
    // Wakes every waiter, since they ask for different sizes: a single one woken might still not
    // fit while another would.
    corpsRendu_.notify_all();
#if defined(__GLIBC__)
    // glibc keeps freed request bodies in its arenas; other C libraries give them back themselves.
    if (restituer) ::malloc_trim(0);
#else
    (void)restituer;
#endif
}

}  // namespace korvel
