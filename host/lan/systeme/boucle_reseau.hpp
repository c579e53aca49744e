#pragma once
// The server's one event loop, portable through asio: a few threads wait on every connection at
// once (an idle or slow connection costs a socket and a small buffer, never a thread), each
// connection's handlers one after the other on its own strand, and a few worker threads run what
// may take long (the state's lock, parsing a large body, building a snapshot), so that the loop
// keeps reading and writing for everyone else meanwhile.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "commun/resultat.hpp"

namespace korvel {

// After an accept error (out of descriptors, most often), the loop waits this long before
// accepting again, rather than spinning while nothing is freed.
inline constexpr std::chrono::milliseconds kPauseApresErreur{60};
inline constexpr int kFileAttenteEcoute = 1024;

// A new connection (its executor is its own strand) and the peer's IPv4 address in dotted decimal.
using AccueilConnexion = std::function<void(asio::ip::tcp::socket, std::string adresse)>;

class BoucleReseau {
public:
    // `filsBoucle` threads run the loop, `filsTraitement` the workers.
    BoucleReseau(std::size_t filsBoucle, std::size_t filsTraitement);
    // Waits for the loop and the workers.
    ~BoucleReseau();
    BoucleReseau(const BoucleReseau&) = delete;
    BoucleReseau& operator=(const BoucleReseau&) = delete;

    // The listener on every IPv4 interface; the refusal names the call that failed and gives the
    // system's text ("bind : Address already in use").
    Resultat<bool> ecouter(std::uint16_t port);
    Resultat<std::uint16_t> portEcoute() const;
    Resultat<bool> rendreNonBloquant();

    // Starts the loop's threads, accepting until `arreter`. `aLArret` runs on the listener's strand
    // once the listener is closed: it has the accepted connections closed, after which the loop
    // ends as soon as the last handler has run.
    void lancer(AccueilConnexion accueil, std::function<void()> aLArret);
    // Returns at once; the loop ends soon after.
    void arreter();
    void attendre();

    asio::io_context& contexte() { return contexte_; }
    asio::thread_pool& traitements() { return traitements_; }

private:
    void accepter();

    std::size_t filsBoucle_;
    asio::io_context contexte_;
    asio::strand<asio::io_context::executor_type> brin_{asio::make_strand(contexte_)};
    asio::ip::tcp::acceptor ecouteur_{brin_};
    asio::steady_timer pause_{brin_};
    asio::thread_pool traitements_;
    AccueilConnexion accueil_;
    std::function<void()> aLArret_;
    std::vector<std::thread> fils_;
};

}  // namespace korvel
