#pragma once
// A small HTTPS server on 127.0.0.1 standing in for the maker's site. Its certificate is made at
// start for "korvel.test" and "www.korvel.test" and written to a file the client trusts; it
// answers one request per connection from a route function the test gives.
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../dossier_essai.hpp"
#include "maj/transfert_https.hpp"

namespace korvel::essai {

inline constexpr const char* kHoteEssai = "korvel.test";

struct ReponseEssai {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> entetes{};
    std::string corps{};
    // The server sends the head and this many bytes of the body, then waits before the rest.
    std::size_t octetsAvantPause = 0;
    std::chrono::milliseconds pause{0};
};

// Receives the request target ("/path?query").
using RouteEssai = std::function<ReponseEssai(const std::string& cible)>;

class ServeurHttpsEssai {
public:
    explicit ServeurHttpsEssai(RouteEssai route);
    ~ServeurHttpsEssai();
    ServeurHttpsEssai(const ServeurHttpsEssai&) = delete;
    ServeurHttpsEssai& operator=(const ServeurHttpsEssai&) = delete;

    std::uint16_t port() const { return port_; }
    // The network settings that send both forms of the maker's host here, with short limits.
    ReseauMaj reseau() const;
    // The heads of the requests received so far.
    std::vector<std::string> requetes() const;

private:
    void accepter();
    void servir(int connexion);
    // False when the server is stopping.
    bool attendre(std::chrono::milliseconds duree);

    RouteEssai route_;
    DossierEssai dossier_;
    SSL_CTX* tls_ = nullptr;
    int ecoute_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> arret_ = false;
    mutable std::mutex verrou_;
    std::condition_variable reveil_;
    std::vector<std::string> requetes_;
    // One thread per connection, so that a paused answer never holds the next request.
    std::vector<std::thread> connexions_;
    std::thread fil_;
};

// A port on 127.0.0.1 where nothing listens.
std::uint16_t portFerme();

// The settings for a host that does not answer at all (the network is down).
ReseauMaj reseauSansServeur();

}  // namespace korvel::essai
