// A load client for kept-alive connections spread over several loopback source addresses, which
// wrk cannot bind: each connection sends one GET, reads the whole answer (by its Content-Length),
// and sends the next on the same connection until the server closes it, then reconnects.
//
//   client-charge PORT CHEMIN CONNEXIONS SECONDES FILS SOURCE... [-- ENTETE...]
//
// Prints one JSON line: answers counted, answers per second, answers other than 200, failed
// connections or reads, reconnections, and the 99th percentile of the answer times in ms.
#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using asio::ip::tcp;
using Horloge = std::chrono::steady_clock;

constexpr std::size_t kTailleLecture = 64 * 1024;
constexpr std::chrono::milliseconds kPauseApresEchec{10};

struct Compteurs {
    std::uint64_t reponses = 0;
    std::uint64_t non200 = 0;
    std::uint64_t echecs = 0;
    std::uint64_t reconnexions = 0;
    std::vector<std::uint32_t> durees;  // microseconds
};

struct Parametres {
    unsigned short port = 0;
    std::string requete;
    Horloge::time_point fin;
};

std::string minuscules(std::string_view texte) {
    std::string resultat(texte);
    for (char& c : resultat)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return resultat;
}

class Connexion : public std::enable_shared_from_this<Connexion> {
public:
    Connexion(asio::io_context& contexte, const Parametres& parametres, asio::ip::address source, Compteurs& compteurs)
        : contexte_(contexte),
          socket_(contexte),
          pause_(contexte),
          parametres_(parametres),
          source_(source),
          compteurs_(compteurs),
          tampon_(kTailleLecture) {}

    void ouvrir() {
        if (Horloge::now() >= parametres_.fin) return;
        std::error_code erreur;
        socket_ = tcp::socket(contexte_);
        socket_.open(tcp::v4(), erreur);
        if (!erreur) socket_.bind(tcp::endpoint(source_, 0), erreur);
        if (erreur) return echouer();
        socket_.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), parametres_.port),
                              [soi = shared_from_this()](std::error_code e) {
                                  if (e) return soi->echouer();
                                  soi->socket_.set_option(tcp::no_delay(true));
                                  soi->envoyer();
                              });
    }

private:
    void echouer() {
        ++compteurs_.echecs;
        std::error_code ignoree;
        socket_.close(ignoree);
        pause_.expires_after(kPauseApresEchec);
        pause_.async_wait([soi = shared_from_this()](std::error_code) { soi->ouvrir(); });
    }

    void envoyer() {
        if (Horloge::now() >= parametres_.fin) return;
        debut_ = Horloge::now();
        recu_.clear();
        attendu_ = 0;
        asio::async_write(socket_, asio::buffer(parametres_.requete),
                          [soi = shared_from_this()](std::error_code e, std::size_t) {
                              if (e) return soi->echouer();
                              soi->lire();
                          });
    }

    void lire() {
        socket_.async_read_some(asio::buffer(tampon_), [soi = shared_from_this()](std::error_code e, std::size_t lus) {
            if (e) return soi->echouer();
            soi->recu_.append(soi->tampon_.data(), lus);
            soi->analyser();
        });
    }

    void analyser() {
        if (attendu_ == 0) {
            const auto finEntetes = recu_.find("\r\n\r\n");
            if (finEntetes == std::string::npos) return lire();
            const std::string entetes = minuscules(std::string_view(recu_).substr(0, finEntetes + 2));
            code_ = recu_.size() > 12 ? std::atoi(recu_.c_str() + 9) : 0;
            const auto longueur = entetes.find("\r\ncontent-length:");
            attendu_ =
                finEntetes + 4 +
                (longueur == std::string::npos ? 0 : std::strtoull(entetes.c_str() + longueur + 17, nullptr, 10));
            fermee_ = entetes.find("\r\nconnection: close") != std::string::npos;
        }
        if (recu_.size() < attendu_) return lire();
        if (Horloge::now() <= parametres_.fin) {
            ++compteurs_.reponses;
            if (code_ != 200) ++compteurs_.non200;
            compteurs_.durees.push_back(static_cast<std::uint32_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(Horloge::now() - debut_).count()));
        }
        if (!fermee_) return envoyer();
        ++compteurs_.reconnexions;
        std::error_code ignoree;
        socket_.close(ignoree);
        ouvrir();
    }

    asio::io_context& contexte_;
    tcp::socket socket_;
    asio::steady_timer pause_;
    const Parametres& parametres_;
    asio::ip::address source_;
    Compteurs& compteurs_;
    std::vector<char> tampon_;
    std::string recu_;
    std::size_t attendu_ = 0;
    int code_ = 0;
    bool fermee_ = false;
    Horloge::time_point debut_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage : client-charge PORT CHEMIN CONNEXIONS SECONDES FILS SOURCE... [-- ENTETE...]\n");
        return 2;
    }
    Parametres parametres;
    parametres.port = static_cast<unsigned short>(std::atoi(argv[1]));
    const std::string chemin = argv[2];
    const int connexions = std::atoi(argv[3]);
    const double secondes = std::atof(argv[4]);
    const int fils = std::max(1, std::atoi(argv[5]));
    std::vector<asio::ip::address> sources;
    std::string entetes;
    int i = 6;
    for (; i < argc && std::string_view(argv[i]) != "--"; ++i) sources.push_back(asio::ip::make_address(argv[i]));
    for (++i; i < argc; ++i) entetes += std::string(argv[i]) + "\r\n";
    parametres.requete = "GET " + chemin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entetes + "\r\n";

    const auto debut = Horloge::now();
    parametres.fin = debut + std::chrono::duration_cast<Horloge::duration>(std::chrono::duration<double>(secondes));
    std::vector<Compteurs> compteurs(static_cast<std::size_t>(fils));
    std::vector<std::thread> threads;
    for (int f = 0; f < fils; ++f)
        threads.emplace_back([&, f] {
            asio::io_context contexte(1);
            for (int c = f; c < connexions; c += fils) {
                auto connexion = std::make_shared<Connexion>(contexte, parametres,
                                                             sources[static_cast<std::size_t>(c) % sources.size()],
                                                             compteurs[static_cast<std::size_t>(f)]);
                connexion->ouvrir();
            }
            // Answers still coming at the end are not counted: nothing is waited for.
            asio::steady_timer arret(contexte, parametres.fin);
            arret.async_wait([&](std::error_code) { contexte.stop(); });
            contexte.run();
        });
    for (auto& t : threads) t.join();
    const double ecoule = std::chrono::duration<double>(parametres.fin - debut).count();

    Compteurs total;
    for (auto& c : compteurs) {
        total.reponses += c.reponses;
        total.non200 += c.non200;
        total.echecs += c.echecs;
        total.reconnexions += c.reconnexions;
        total.durees.insert(total.durees.end(), c.durees.begin(), c.durees.end());
    }
    double p99 = 0;
    if (!total.durees.empty()) {
        const std::size_t rang = total.durees.size() * 99 / 100;
        std::nth_element(total.durees.begin(), total.durees.begin() + static_cast<long>(rang), total.durees.end());
        p99 = total.durees[rang] / 1000.0;
    }
    std::printf(
        "{\"reponses\": %llu, \"par_seconde\": %.1f, \"non_200\": %llu, \"echecs\": %llu, \"reconnexions\": %llu, "
        "\"p99_ms\": %.3f}\n",
        static_cast<unsigned long long>(total.reponses), total.reponses / ecoule,
        static_cast<unsigned long long>(total.non200), static_cast<unsigned long long>(total.echecs),
        static_cast<unsigned long long>(total.reconnexions), p99);
    return 0;
}
