#pragma once
// The connections of one start, on the event loop, each on its own strand: each reads a request
// within its deadline, has it routed (a body is parsed on a worker, never on the loop) and writes
// the answer within its own deadline; then, when the client asked to keep the connection and the
// answer allows it, it waits a short while for the next request (pipelined ones are already there),
// else it closes. Refusals made on the headers alone are sent before the body is read, and what the
// client still sends is then read and dropped for a short while, so that it gets the refusal rather
// than a reset connection.
#include <asio/ip/tcp.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/systeme/services.hpp"
#include "lan/systeme/suivi_connexions.hpp"

namespace korvel {

inline constexpr std::chrono::seconds kDelaiVidange{2};
// Requests served on one kept-alive connection; the last answer closes it, so that no connection
// is held forever and the places turn over.
inline constexpr unsigned kMaxRequetesParConnexion = 1000;
// While the body budget is spent, a connection whose body has gone past its free share looks
// again this often.
inline constexpr std::chrono::milliseconds kReessaiBudgetCorps{10};

class ConnexionHttp;

class AccueilHttp : public std::enable_shared_from_this<AccueilHttp> {
public:
    AccueilHttp(std::shared_ptr<EtatPartage> partage, std::shared_ptr<const ServicesSysteme> services,
                std::shared_ptr<SuiviConnexions> suivi, asio::thread_pool& traitements);

    // On the listener's strand. Without a place left for the server or this address, the oldest idle
    // kept-alive connection that can make room gives its place up; failing that, the new connection
    // closes unanswered.
    void accueillir(asio::ip::tcp::socket socket, std::string adresse);
    // On the listener's strand: every connection closes at once, whatever it was doing.
    void fermerToutes();

private:
    friend class ConnexionHttp;
    std::optional<PlaceConnexion> reserverPlace(const std::string& adresse);
    // The oldest idle connection (of `adresse`, or of any address without it) gives its place up.
    bool cederInactive(const std::string* adresse);

    std::shared_ptr<EtatPartage> partage_;
    std::shared_ptr<const ServicesSysteme> services_;
    std::shared_ptr<SuiviConnexions> suivi_;
    asio::thread_pool& traitements_;
    std::mutex verrou_;
    std::set<ConnexionHttp*> ouvertes_;
};

}  // namespace korvel
