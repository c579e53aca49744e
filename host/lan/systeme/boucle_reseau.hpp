#pragma once
// The server's one event loop, portable through asio: a few threads wait on every connection at
// once (an idle or slow connection costs a socket and a small buffer, never a thread), and a few
// worker threads run what may take long (the state's lock, parsing a large body, building a
// snapshot), so that the loop keeps reading and writing for everyone else meanwhile. Each loop
// thread runs a context of its own, and each accepted connection is given to the next one: a
// connection's handlers run one after the other on its thread, and the threads share no queue or
// timer list, which would be taken and waited for at every request of kept-alive connections.
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commun/resultat.hpp"

namespace korvel {

// After an accept error (out of descriptors, most often), the loop waits this long before
// accepting again, rather than spinning while nothing is freed.
inline constexpr std::chrono::milliseconds kPauseApresErreur{60};
inline constexpr int kFileAttenteEcoute = 1024;

// A new connection (its executor runs its handlers one at a time) and the peer's IPv4 address in
// dotted decimal.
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

    asio::thread_pool& traitements() { return traitements_; }

private:
    using GardeContexte = asio::executor_work_guard<asio::io_context::executor_type>;

    void accepter();

    std::vector<std::unique_ptr<asio::io_context>> contextes_;
    // Keep every context running while there is nothing to do, until the stop.
    std::vector<GardeContexte> gardes_;
    std::size_t prochain_ = 0;
    // The listener's context is the first one.
    asio::strand<asio::io_context::executor_type> brin_;
    asio::ip::tcp::acceptor ecouteur_{brin_};
    asio::steady_timer pause_{brin_};
    asio::thread_pool traitements_;
    AccueilConnexion accueil_;
    std::function<void()> aLArret_;
    std::vector<std::thread> fils_;
};

}  // namespace korvel
