#include "lan/systeme/boucle_reseau.hpp"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <exception>

#include "commun/erreur_systeme.hpp"
#include "lan/systeme/limite_fichiers.hpp"

namespace korvel {

namespace {

using asio::ip::tcp;

Resultat<bool> refusAppel(std::string appel, std::error_code code) {
    return refuser(ErreurSysteme{std::move(appel), code}.texte());
}

#ifdef _WIN32
constexpr const char* kAppelNonBloquant = "ioctlsocket";
#else
constexpr const char* kAppelNonBloquant = "fcntl";
#endif

std::string adresseDe(const tcp::socket& socket) {
    std::error_code erreur;
    const auto pair = socket.remote_endpoint(erreur);
    if (erreur) return {};
    const auto adresse = pair.address();
    if (adresse.is_v6() && adresse.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, adresse.to_v6()).to_string();
    return adresse.to_string();
}

std::vector<std::unique_ptr<asio::io_context>> contextesDeBoucle(std::size_t nombre) {
    std::vector<std::unique_ptr<asio::io_context>> contextes;
    for (std::size_t i = 0; i < std::max<std::size_t>(nombre, 1); ++i)
        contextes.push_back(std::make_unique<asio::io_context>(1));  // one thread each
    return contextes;
}

}  // namespace

BoucleReseau::BoucleReseau(std::size_t filsBoucle, std::size_t filsTraitement)
    : contextes_(contextesDeBoucle(filsBoucle)),
      brin_(asio::make_strand(*contextes_.front())),
      traitements_(filsTraitement) {}

BoucleReseau::~BoucleReseau() {
    arreter();
    attendre();
}

Resultat<bool> BoucleReseau::ecouter(std::uint16_t port) {
    std::error_code erreur;
    tcp::acceptor ecouteur(brin_);  // its handlers, and the stop, on the listener's strand
    ecouteur.open(tcp::v4(), erreur);
    if (erreur) return refusAppel("socket", erreur);
#ifdef _WIN32
    // Windows lets a second program take a port held with SO_REUSEADDR: the exclusive use says no.
    ecouteur.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>(true), erreur);
#else
    // Lets a restart reuse a port whose last connections are still in TIME_WAIT; on Linux it never
    // lets two listeners share a port.
    ecouteur.set_option(tcp::acceptor::reuse_address(true), erreur);
#endif
    if (erreur) return refusAppel("setsockopt", erreur);
    ecouteur.bind(tcp::endpoint(tcp::v4(), port), erreur);
    if (erreur) return refusAppel("bind", erreur);
    ecouteur.listen(kFileAttenteEcoute, erreur);
    if (erreur) return refusAppel("listen", erreur);
    ecouteur_ = std::move(ecouteur);
    return true;
}

Resultat<std::uint16_t> BoucleReseau::portEcoute() const {
    std::error_code erreur;
    const auto local = ecouteur_.local_endpoint(erreur);
    if (erreur) return refuser(ErreurSysteme{"getsockname", erreur}.texte());
    return local.port();
}

Resultat<bool> BoucleReseau::rendreNonBloquant() {
    std::error_code erreur;
    ecouteur_.non_blocking(true, erreur);
    if (erreur) return refusAppel(kAppelNonBloquant, erreur);
    return true;
}

void BoucleReseau::lancer(AccueilConnexion accueil, std::function<void()> aLArret) {
    accueil_ = std::move(accueil);
    aLArret_ = std::move(aLArret);
    leverLimiteFichiersOuverts();
    for (auto& contexte : contextes_) gardes_.push_back(asio::make_work_guard(*contexte));
    asio::post(brin_, [this] { accepter(); });
    for (auto& contexte : contextes_)
        fils_.emplace_back([&contexte = *contexte] {
            // A handler that throws leaves the loop; the loop goes on with the others.
            while (true) {
                try {
                    contexte.run();
                    return;
                } catch (const std::exception&) {
                }
            }
        });
}

void BoucleReseau::accepter() {
    asio::io_context& suivant = *contextes_[prochain_++ % contextes_.size()];
    ecouteur_.async_accept(suivant, [this](std::error_code erreur, tcp::socket connexion) {
        if (!ecouteur_.is_open()) return;
        if (erreur) {
            pause_.expires_after(kPauseApresErreur);
            pause_.async_wait([this](std::error_code annule) {
                if (!annule) accepter();
            });
            return;
        }
        // Before the next accept, so that every connection waiting is taken one after the other.
        std::string adresse = adresseDe(connexion);
        accueil_(std::move(connexion), std::move(adresse));
        accepter();
    });
}

void BoucleReseau::arreter() {
    asio::post(brin_, [this] {
        if (ecouteur_.is_open()) {
            std::error_code ignoree;
            ecouteur_.close(ignoree);
            pause_.cancel();
            if (aLArret_) aLArret_();
        }
        // Each context ends once the closes just asked for, and whatever they wait for, have run.
        gardes_.clear();
    });
}

void BoucleReseau::attendre() {
    for (std::thread& fil : fils_) fil.join();
    fils_.clear();
    traitements_.join();
}

}  // namespace korvel
