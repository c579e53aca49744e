#include "lan/connexion.hpp"

#include <algorithm>
#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <exception>
#include <optional>
#include <vector>

#include "lan/http/requete_http.hpp"
#include "lan/routeur.hpp"

namespace korvel {

using asio::ip::tcp;

// What a worker hands back to the loop: an answer to write, or none.
using ReponseDifferee = std::unique_ptr<ReponseHttp>;

// After a refusal the client's next try comes on a new connection: a page of another site, a
// throttled guesser or a refused method keeps nothing open. A missing file or a conflicting change
// is an ordinary answer.
bool resteOuverteApres(int code) {
    return code < 400 || code == 404 || code == 409;
}

class ConnexionHttp : public std::enable_shared_from_this<ConnexionHttp> {
public:
    ConnexionHttp(tcp::socket socket, PlaceConnexion place, std::string adresse, std::shared_ptr<AccueilHttp> accueil)
        : socket_(std::move(socket)),
          echeance_(socket_.get_executor()),
          attenteBudget_(socket_.get_executor()),
          place_(std::in_place, std::move(place)),
          adresse_(std::move(adresse)),
          accueil_(std::move(accueil)),
          part_(accueil_->suivi_) {
        std::lock_guard verrou(accueil_->verrou_);
        accueil_->ouvertes_.insert(this);
    }

    ~ConnexionHttp() {
        std::lock_guard verrou(accueil_->verrou_);
        accueil_->ouvertes_.erase(this);
    }

    tcp::socket::executor_type executeur() { return socket_.get_executor(); }
    const std::string& adresse() const { return adresse_; }

    // Since when the connection has waited for its next request, or nothing when it is not waiting.
    std::optional<std::chrono::steady_clock::time_point> inactiveDepuis() const {
        if (repos_.load(std::memory_order_acquire) != Repos::inactive) return std::nullopt;
        return std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(inactiveDepuis_.load(std::memory_order_relaxed)));
    }

    // From the listener's thread: an idle connection gives its place up at once and is closed on its
    // own thread. False when it has become busy again, or closed, meanwhile.
    bool ceder() {
        Repos attendu = Repos::inactive;
        if (!repos_.compare_exchange_strong(attendu, Repos::cedee, std::memory_order_acq_rel)) return false;
        place_.reset();
        asio::post(executeur(), [soi = shared_from_this()] { soi->fermer(); });
        return true;
    }

    void commencer() {
        armer(accueil_->services_->delais.requete);
        lireEntete();
    }

    // The place is given back before the socket closes: a client that reconnects as soon as it sees
    // the close finds it free.
    void fermer() {
        if (ferme_) return;
        ferme_ = true;
        rendrePlace();
        std::error_code ignoree;
        echeance_.cancel();
        attenteBudget_.cancel();
        socket_.close(ignoree);
    }

private:
    // Unless it was given up already to make room.
    void rendrePlace() {
        if (repos_.exchange(Repos::cedee, std::memory_order_acq_rel) != Repos::cedee) place_.reset();
    }

    bool reprendrePlace() {
        auto place = accueil_->suivi_->reserver(adresse_);
        if (!place) return false;
        place_.emplace(std::move(*place));
        repos_.store(Repos::occupee, std::memory_order_release);
        return true;
    }

    // One deadline at a time: the whole request's, the whole answer's, then the wait for the next
    // request. The timer is only ever moved earlier: a later deadline, which the next one of a
    // kept-alive connection nearly always is, is looked at when the timer fires, so that a request
    // costs no cancelled wait. A handler whose work was already done when the stop closed the
    // connection may still come here: a timer armed after that would hold the loop, and so the
    // stop, until it fired.
    void armer(std::chrono::milliseconds delai) {
        if (ferme_) return;
        limite_ = std::chrono::steady_clock::now() + delai;
        if (attenteArmee_ && echeance_.expiry() <= limite_) return;
        attendreLimite();
    }

    void attendreLimite() {
        attenteArmee_ = true;
        echeance_.expires_at(limite_);
        echeance_.async_wait([soi = shared_from_this(), armement = ++armements_](std::error_code annule) {
            // A wait replaced by an earlier one has nothing more to say.
            if (annule || armement != soi->armements_) return;
            soi->attenteArmee_ = false;
            if (soi->ferme_) return;
            if (std::chrono::steady_clock::now() < soi->limite_) return soi->attendreLimite();
            soi->aEcheance();
        });
    }

    // At the request's deadline a body still coming is handled as it is, as when the client stops
    // sending; anything else closes.
    void aEcheance() {
        if (!corpsEnLecture_) return fermer();
        std::error_code ignoree;
        socket_.cancel(ignoree);
        finirCorps(false);
    }

    // A body cut short leaves the client's next bytes unknown: the connection closes after the answer.
    void finirCorps(bool entier) {
        if (!entier) persistante_ = false;
        corpsEnLecture_ = false;
        attenteBudget_.cancel();
        router();
    }

    void lireEntete() {
        socket_.async_read_some(asio::buffer(tampon_),
                                [soi = shared_from_this()](std::error_code erreur, std::size_t lus) {
                                    if (erreur) return soi->fermer();
                                    const std::size_t dejaCherche = soi->recu_.size();
                                    soi->recu_.append(soi->tampon_.data(), lus);
                                    soi->chercherEntete(dejaCherche);
                                });
    }

    void chercherEntete(std::size_t dejaCherche) {
        const auto fin = finBlocEntetes(recu_, dejaCherche);
        if (!fin) return recu_.size() > kMaxBlocEntetes ? fermer() : lireEntete();
        enteteRecu(*fin);
    }

    // What follows the header block and the body it announces is the next request's beginning.
    void enteteRecu(std::size_t tailleBloc) {
        auto analyse = tailleBloc > kMaxBlocEntetes
                           ? std::nullopt
                           : analyserBlocEntetes(std::string_view(recu_).substr(0, tailleBloc));
        if (!analyse) return fermer();
        entete_ = std::move(*analyse);
        entete_->requete.adresseClient = adresse_;
        // A HEAD's answer carries the body all the same: a client would read it as the next answer.
        persistante_ = entete_->persistante && entete_->requete.methode != "HEAD";
        recu_.erase(0, tailleBloc);
        const auto longueur = static_cast<std::size_t>(entete_->longueurCorps.value_or(0));
        if (longueur == 0) return router();
        const std::size_t dejaLa = std::min(recu_.size(), longueur);
        entete_->requete.corps = recu_.substr(0, dejaLa);
        recu_.erase(0, dejaLa);
        // What can be refused on the headers is, before the body takes any memory or time.
        confier(
            [](ConnexionHttp& c) -> ReponseDifferee {
                auto refus = refusAvantCorps(c.entete_->requete, *c.accueil_->partage_, *c.accueil_->services_);
                if (!refus) return nullptr;
                c.accueil_->partage_->ecrivain.ecrire();
                return std::make_unique<ReponseHttp>(std::move(*refus));
            },
            [](ConnexionHttp& c, ReponseDifferee refus) {
                if (refus) return c.repondre(std::move(*refus), true);
                c.corpsEnLecture_ = true;
                c.lireCorps();
            });
    }

    void lireCorps() {
        if (ferme_) return;
        std::string& corps = entete_->requete.corps;
        const auto attendu = static_cast<std::size_t>(*entete_->longueurCorps);
        if (corps.size() >= attendu) return finirCorps(true);
        const std::size_t morceau = std::min(tampon_.size(), attendu - corps.size());
        // Counted as the bytes come, past the free share: an announced size takes nothing.
        const std::size_t apres = corps.size() + morceau;
        const std::size_t aCompter = apres <= kCorpsSansBudget ? 0 : apres - std::max(corps.size(), kCorpsSansBudget);
        if (aCompter > 0 && !part_.prendre(aCompter)) {
            attenteBudget_.expires_after(kReessaiBudgetCorps);
            attenteBudget_.async_wait([soi = shared_from_this()](std::error_code annule) {
                if (!annule && soi->corpsEnLecture_) soi->lireCorps();
            });
            return;
        }
        socket_.async_read_some(asio::buffer(tampon_.data(), morceau),
                                [soi = shared_from_this()](std::error_code erreur, std::size_t lus) {
                                    // Cancelled at the deadline: the body is already being handled.
                                    if (!soi->corpsEnLecture_) return;
                                    // A client that stops sending gets its shorter body handled.
                                    if (erreur == asio::error::eof) return soi->finirCorps(false);
                                    if (erreur) return soi->fermer();
                                    soi->entete_->requete.corps.append(soi->tampon_.data(), lus);
                                    soi->lireCorps();
                                });
    }

    // A read (GET, HEAD, OPTIONS) is routed here, on the loop: it holds the state's lock only for
    // the short time its handler takes, and a hop to a worker would cost more than the handler. A
    // POST goes to a worker, which parses its body and hands the change to the state's writer (the
    // worker that leads a group writes the state file), so that neither ever holds up the loop.
    void router() {
        if (entete_->requete.methode != "POST") {
            ReponseHttp reponse;
            try {
                reponse = routerRequete(entete_->requete, *accueil_->partage_, *accueil_->services_);
            } catch (const std::exception&) {
                reponse = reponseTexte(500, "Internal Server Error");
            }
            return repondreRoutee(std::move(reponse));
        }
        // A change waiting for its group's write holds no worker: the writer hands its answer back
        // here. The loop is kept running until then, as `confier` does.
        auto garde = std::make_shared<asio::executor_work_guard<tcp::socket::executor_type>>(executeur());
        asio::post(accueil_->traitements_, [soi = shared_from_this(), garde] {
            try {
                routerRequeteDifferee(soi->entete_->requete, *soi->accueil_->partage_, *soi->accueil_->services_,
                                      [soi, garde](ReponseHttp reponse) {
                                          asio::post(garde->get_executor(),
                                                     [soi, garde, reponse = std::move(reponse)]() mutable {
                                                         if (!soi->ferme_) soi->repondreRoutee(std::move(reponse));
                                                     });
                                      });
            } catch (const std::exception&) {
                // Out of memory: the connection closes without an answer.
                asio::post(garde->get_executor(), [soi, garde] { soi->fermer(); });
            }
        });
    }

    // The body, what was parsed from it and its share of the budget go before the answer is
    // written, which may take long.
    void repondreRoutee(ReponseHttp reponse) {
        entete_.reset();
        part_.rendre();
        repondre(std::move(reponse), false);
    }

    // Runs `travail` on a worker, then `suite` with its result back on the loop. The loop does not
    // touch the request meanwhile; it may only close the socket at a deadline. The loop is kept
    // running until `suite` has run, so that a stop never leaves a connection waiting for it.
    template <typename Travail, typename Suite>
    void confier(Travail travail, Suite suite) {
        auto garde = asio::make_work_guard(socket_.get_executor());
        asio::post(accueil_->traitements_,
                   [soi = shared_from_this(), travail, suite, garde = std::move(garde)]() mutable {
                       ReponseDifferee resultat;
                       try {
                           resultat = travail(*soi);
                       } catch (const std::exception&) {
                           // Out of memory: the connection closes without an answer.
                           asio::post(garde.get_executor(), [soi = std::move(soi)] { soi->fermer(); });
                           return;
                       }
                       const auto executeur = garde.get_executor();
                       asio::post(executeur, [soi = std::move(soi), suite, resultat = std::move(resultat),
                                              garde = std::move(garde)]() mutable {
                           if (!soi->ferme_) suite(*soi, std::move(resultat));
                       });
                   });
    }

    void repondre(ReponseHttp reponse, bool puisVider) {
        ++servies_;
        const bool garder =
            !puisVider && persistante_ && servies_ < kMaxRequetesParConnexion && resteOuverteApres(reponse.code);
        reponse_ = std::move(reponse);
        enteteReponse_ = enteteReponse(reponse_, garder ? SuiteConnexion::garder : SuiteConnexion::fermer);
        armer(accueil_->services_->delais.reponse);
        std::array<asio::const_buffer, 3> segments{
            asio::buffer(enteteReponse_), asio::buffer(reponse_.corps),
            reponse_.suite ? asio::buffer(*reponse_.suite) : asio::const_buffer()};
        // The last answer of a connection that reads nothing more gives its place back before it
        // goes out, as far as the socket takes it at once: the client may reconnect the instant it
        // has read it, before any completion handler could run. Only what the socket did not take
        // needs the place again; a newcomer of the address may have taken it meanwhile, and the
        // connection then closes, so that the address never holds more than its places.
        if (!garder && !puisVider && recu_.empty()) {
            rendrePlace();
            std::error_code erreur;
            socket_.non_blocking(true, erreur);
            const std::size_t ecrits = erreur ? 0 : asio::write(socket_, segments, erreur);
            if (erreur != asio::error::would_block || !reprendrePlace()) return fermer();
            for (std::size_t reste = ecrits; auto& segment : segments) {
                const std::size_t pris = std::min(reste, segment.size());
                segment += pris;
                reste -= pris;
            }
        }
        asio::async_write(socket_, segments,
                          [soi = shared_from_this(), puisVider, garder](std::error_code erreur, std::size_t) {
                              if (erreur) return soi->fermer();
                              if (garder) return soi->requeteSuivante();
                              // Requests already sent after this one would make the close a reset,
                              // which can destroy the answer before the client reads it.
                              if (puisVider || !soi->recu_.empty()) return soi->vider();
                              soi->fermer();
                          });
    }

    void requeteSuivante() {
        reponse_ = ReponseHttp{};
        if (!recu_.empty()) {
            armer(accueil_->services_->delais.requete);
            return chercherEntete(0);
        }
        std::string().swap(recu_);
        attendreRequete();
    }

    // Idle, the connection's place may be given to a newcomer at any time (`ceder`, from the
    // listener's thread, which alone touches the place then); the next request's first byte finds
    // the place still its own, or the connection given up.
    void attendreRequete() {
        armer(accueil_->services_->delais.inactivite);
        inactiveDepuis_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        repos_.store(Repos::inactive, std::memory_order_release);
        socket_.async_read_some(asio::buffer(tampon_),
                                [soi = shared_from_this()](std::error_code erreur, std::size_t lus) {
                                    if (erreur || !soi->reprendre()) return soi->fermer();
                                    soi->armer(soi->accueil_->services_->delais.requete);
                                    soi->recu_.append(soi->tampon_.data(), lus);
                                    soi->chercherEntete(0);
                                });
    }

    bool reprendre() {
        Repos attendu = Repos::inactive;
        return repos_.compare_exchange_strong(attendu, Repos::occupee, std::memory_order_acq_rel);
    }

    // After a refusal sent before the body was read: drops what the client still sends, until it
    // stops, the short deadline passes or a whole body's worth has come.
    void vider() {
        std::error_code ignoree;
        socket_.shutdown(tcp::socket::shutdown_send, ignoree);
        armer(kDelaiVidange);
        videLus_ = 0;
        lireEtJeter();
    }

    void lireEtJeter() {
        socket_.async_read_some(asio::buffer(tampon_),
                                [soi = shared_from_this()](std::error_code erreur, std::size_t lus) {
                                    soi->videLus_ += lus;
                                    if (erreur || soi->videLus_ > kMaxCorps) return soi->fermer();
                                    soi->lireEtJeter();
                                });
    }

    tcp::socket socket_;
    asio::steady_timer echeance_;
    std::chrono::steady_clock::time_point limite_;
    bool attenteArmee_ = false;
    std::uint64_t armements_ = 0;
    asio::steady_timer attenteBudget_;
    // Empty once closed or given up.
    std::optional<PlaceConnexion> place_;
    // Who may touch the place: the connection's thread while it is busy, the listener's thread once
    // it has been given up; while idle, whichever changes this first.
    enum class Repos : std::uint8_t { occupee, inactive, cedee };
    std::atomic<Repos> repos_{Repos::occupee};
    std::atomic<std::chrono::steady_clock::rep> inactiveDepuis_{0};
    std::string adresse_;
    std::shared_ptr<AccueilHttp> accueil_;
    PartCorps part_;
    bool ferme_ = false;
    bool corpsEnLecture_ = false;
    bool persistante_ = false;
    unsigned servies_ = 0;
    std::array<char, kTailleLecture> tampon_{};
    std::string recu_;
    std::optional<EnteteAnalysee> entete_;
    ReponseHttp reponse_;
    std::string enteteReponse_;
    std::uint64_t videLus_ = 0;
};

AccueilHttp::AccueilHttp(std::shared_ptr<EtatPartage> partage, std::shared_ptr<const ServicesSysteme> services,
                         std::shared_ptr<SuiviConnexions> suivi, asio::thread_pool& traitements)
    : partage_(std::move(partage)),
      services_(std::move(services)),
      suivi_(std::move(suivi)),
      traitements_(traitements) {}

void AccueilHttp::accueillir(tcp::socket socket, std::string adresse) {
    auto place = reserverPlace(adresse);
    if (!place) return;  // the socket closes here, unanswered
    auto connexion =
        std::make_shared<ConnexionHttp>(std::move(socket), std::move(*place), std::move(adresse), shared_from_this());
    asio::post(connexion->executeur(), [connexion] { connexion->commencer(); });
}

std::optional<PlaceConnexion> AccueilHttp::reserverPlace(const std::string& adresse) {
    if (auto place = suivi_->reserver(adresse)) return place;
    // One of the address's own idle connections frees a place of the server's as well; another
    // address's is taken only when the server, not this address, is full.
    const bool cedee =
        cederInactive(&adresse) || (suivi_->ouvertesDe(adresse) < kMaxConnexionsParAdresse && cederInactive(nullptr));
    if (!cedee) return std::nullopt;
    return suivi_->reserver(adresse);
}

bool AccueilHttp::cederInactive(const std::string* adresse) {
    // Oldest idle first. Taken under the lock, given up after it: the last hold on a connection may
    // go here, and its destructor takes the lock.
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::shared_ptr<ConnexionHttp>>> inactives;
    {
        std::lock_guard verrou(verrou_);
        for (ConnexionHttp* connexion : ouvertes_) {
            const auto depuis = connexion->inactiveDepuis();
            if (!depuis || (adresse && connexion->adresse() != *adresse)) continue;
            if (auto vive = connexion->weak_from_this().lock()) inactives.emplace_back(*depuis, std::move(vive));
        }
    }
    std::sort(inactives.begin(), inactives.end(),
              [](const auto& une, const auto& autre) { return une.first < autre.first; });
    for (auto& [depuis, connexion] : inactives)
        if (connexion->ceder()) return true;
    return false;
}

void AccueilHttp::fermerToutes() {
    // Taken under the lock, closed after it: the last hold on a connection may go here, and its
    // destructor takes the lock.
    std::vector<std::shared_ptr<ConnexionHttp>> vives;
    {
        std::lock_guard verrou(verrou_);
        for (ConnexionHttp* connexion : ouvertes_)
            if (auto vive = connexion->weak_from_this().lock()) vives.push_back(std::move(vive));
    }
    // Each on its own strand.
    for (auto& vive : vives) asio::post(vive->executeur(), [vive] { vive->fermer(); });
}

}  // namespace korvel
