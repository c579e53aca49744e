#pragma once
// The server's one event loop, portable through asio: one thread waits on every connection at once
// (an idle or slow connection costs a socket and a small buffer, never a thread), and a few worker
// threads run what may take long (the state's lock, parsing a large body, building a snapshot), so
// that the loop keeps reading and writing for everyone else meanwhile.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "commun/resultat.hpp"

namespace korvel {

// After an accept error (out of descriptors, most often), the loop waits this long before
// accepting again, rather than spinning while nothing is freed.
inline constexpr std::chrono::milliseconds kPauseApresErreur{60};
inline constexpr int kFileAttenteEcoute = 1024;

// A new connection and the peer's IPv4 address in dotted decimal; runs on the loop's thread.
using AccueilConnexion = std::function<void(asio::ip::tcp::socket, std::string adresse)>;

class BoucleReseau {
public:
    explicit BoucleReseau(std::size_t filsTraitement);
    // Waits for the loop and the workers.
    ~BoucleReseau();
    BoucleReseau(const BoucleReseau&) = delete;
    BoucleReseau& operator=(const BoucleReseau&) = delete;

    // The listener on every IPv4 interface; the refusal names the call that failed and gives the
    // system's text ("bind : Address already in use").
    Resultat<bool> ecouter(std::uint16_t port);
    Resultat<std::uint16_t> portEcoute() const;
    Resultat<bool> rendreNonBloquant();

    // Starts the loop's thread, accepting until `arreter`. `aLArret` runs on the loop's thread once
    // the listener is closed: it closes what the accepted connections left open, after which the
    // loop ends as soon as the last handler has run.
    void lancer(AccueilConnexion accueil, std::function<void()> aLArret);
    // Returns at once; the loop ends soon after.
    void arreter();
    void attendre();

    asio::io_context& contexte() { return contexte_; }
    asio::thread_pool& traitements() { return traitements_; }

private:
    void accepter();

    asio::io_context contexte_{1};
    asio::ip::tcp::acceptor ecouteur_{contexte_};
    asio::steady_timer pause_{contexte_};
    asio::thread_pool traitements_;
    AccueilConnexion accueil_;
    std::function<void()> aLArret_;
    std::thread fil_;
};

}  // namespace korvel
