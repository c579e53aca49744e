#include "lan/systeme/socket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "commun/erreur_systeme.hpp"

namespace korvel {

namespace {

constexpr int kFileAttenteEcoute = 128;
// Bytes of an answer queued in the system and not yet sent, beyond which a write waits. Without a
// bound, a large answer is copied whole into the socket at once and the connection thread is gone
// before most of it leaves; what remains is then sent from the reader's side, on the reader's
// time, one acknowledgement at a time, which on a shared core makes every large answer slower. The
// bytes in flight are not bounded by it: a distant phone still gets a full window.
constexpr int kNonEnvoyeMax = 32 * 1024;

}  // namespace

Socket& Socket::operator=(Socket&& autre) noexcept {
    if (this != &autre) {
        if (descripteur_ >= 0) ::close(descripteur_);
        descripteur_ = autre.liberer();
    }
    return *this;
}

Socket::~Socket() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

int Socket::liberer() {
    const int descripteur = descripteur_;
    descripteur_ = -1;
    return descripteur;
}

Resultat<Socket> ouvrirEcouteurTcp(std::uint16_t port) {
    Socket ecouteur(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!ecouteur.valide()) return refuser(erreurPosix("socket", errno).texte());
    // Lets a restart reuse a port whose last connections are still in TIME_WAIT; on Linux it never
    // lets two listeners share a port.
    const int un = 1;
    ::setsockopt(ecouteur.descripteur(), SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_ANY);
    adresse.sin_port = htons(port);
    if (::bind(ecouteur.descripteur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0)
        return refuser(erreurPosix("bind", errno).texte());
    if (::listen(ecouteur.descripteur(), kFileAttenteEcoute) != 0) return refuser(erreurPosix("listen", errno).texte());
    return ecouteur;
}

Resultat<std::uint16_t> portLocal(const Socket& ecouteur) {
    sockaddr_in adresse{};
    socklen_t taille = sizeof adresse;
    if (::getsockname(ecouteur.descripteur(), reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
        return refuser(erreurPosix("getsockname", errno).texte());
    return static_cast<std::uint16_t>(ntohs(adresse.sin_port));
}

Resultat<bool> rendreNonBloquant(const Socket& socket) {
    const int drapeaux = ::fcntl(socket.descripteur(), F_GETFL, 0);
    if (drapeaux < 0 || ::fcntl(socket.descripteur(), F_SETFL, drapeaux | O_NONBLOCK) != 0)
        return refuser(erreurPosix("fcntl", errno).texte());
    return true;
}

Acceptation accepterConnexion(const Socket& ecouteur) {
    // Connections are non-blocking: every read and write waits in poll() for what is left of the
    // request's deadline.
    sockaddr_in pair{};
    socklen_t taille = sizeof pair;
    Socket connexion(
        ::accept4(ecouteur.descripteur(), reinterpret_cast<sockaddr*>(&pair), &taille, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (connexion.valide()) {
        // Failing leaves the system's default, which only costs speed.
        ::setsockopt(connexion.descripteur(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &kNonEnvoyeMax, sizeof kNonEnvoyeMax);
        char texte[INET_ADDRSTRLEN] = "";
        if (pair.sin_family == AF_INET) ::inet_ntop(AF_INET, &pair.sin_addr, texte, sizeof texte);
        return {EtatAcceptation::Acceptee, std::move(connexion), texte};
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {EtatAcceptation::AucuneEnAttente, Socket(), {}};
    return {EtatAcceptation::Erreur, Socket(), {}};
}

bool attendreConnexion(const Socket& ecouteur, std::chrono::milliseconds delai) {
    pollfd attente{ecouteur.descripteur(), POLLIN, 0};
    return ::poll(&attente, 1, static_cast<int>(delai.count())) > 0;
}

namespace {

// What is left until the deadline, for poll(): at least 0, at most what an int holds.
int millisecondesRestantes(Echeance echeance) {
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(echeance - std::chrono::steady_clock::now());
    if (reste.count() <= 0) return 0;
    return reste.count() > INT32_MAX ? INT32_MAX : static_cast<int>(reste.count());
}

// Waits until the socket is ready for `evenement` or the deadline; false at the deadline or on error.
bool attendrePret(const Socket& socket, short evenement, Echeance echeance) {
    while (true) {
        pollfd attente{socket.descripteur(), evenement, 0};
        const int pret = ::poll(&attente, 1, millisecondesRestantes(echeance));
        if (pret < 0 && errno == EINTR) continue;
        return pret > 0;
    }
}

}  // namespace

long lireSocketAvant(const Socket& socket, std::span<char> tampon, Echeance echeance) {
    while (true) {
        const ssize_t lus = ::recv(socket.descripteur(), tampon.data(), tampon.size(), 0);
        if (lus >= 0) return static_cast<long>(lus);
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !attendrePret(socket, POLLIN, echeance)) return -1;
    }
}

void ecrireToutSocketAvant(const Socket& socket, std::span<const std::string_view> segments, Echeance echeance) {
    constexpr std::size_t kSegmentsMax = 8;
    iovec morceaux[kSegmentsMax];
    std::size_t nombre = 0;
    for (const auto segment : segments)
        if (!segment.empty() && nombre < kSegmentsMax)
            morceaux[nombre++] = {const_cast<char*>(segment.data()), segment.size()};
    std::size_t premier = 0;
    while (premier < nombre) {
        msghdr message{};
        message.msg_iov = morceaux + premier;
        message.msg_iovlen = nombre - premier;
        const ssize_t ecrits = ::sendmsg(socket.descripteur(), &message, MSG_NOSIGNAL);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !attendrePret(socket, POLLOUT, echeance)) return;
            continue;
        }
        auto reste = static_cast<std::size_t>(ecrits);
        while (premier < nombre && reste >= morceaux[premier].iov_len) reste -= morceaux[premier++].iov_len;
        if (premier < nombre) {
            morceaux[premier].iov_base = static_cast<char*>(morceaux[premier].iov_base) + reste;
            morceaux[premier].iov_len -= reste;
        }
    }
}

void interrompreSocket(int descripteur) {
    ::shutdown(descripteur, SHUT_RDWR);
}

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port) {
    Socket sonde(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!sonde.valide()) return std::nullopt;
    sockaddr_in locale{};
    locale.sin_family = AF_INET;
    locale.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(sonde.descripteur(), reinterpret_cast<const sockaddr*>(&locale), sizeof locale) != 0)
        return std::nullopt;
    sockaddr_in distante{};
    distante.sin_family = AF_INET;
    distante.sin_port = htons(port);
    const std::string texteCible(cible);
    if (::inet_pton(AF_INET, texteCible.c_str(), &distante.sin_addr) != 1) return std::nullopt;
    // A UDP connect sends nothing: it only makes the system choose the route and the local address.
    if (::connect(sonde.descripteur(), reinterpret_cast<const sockaddr*>(&distante), sizeof distante) != 0)
        return std::nullopt;
    sockaddr_in trouvee{};
    socklen_t taille = sizeof trouvee;
    if (::getsockname(sonde.descripteur(), reinterpret_cast<sockaddr*>(&trouvee), &taille) != 0 ||
        trouvee.sin_family != AF_INET)
        return std::nullopt;
    const std::uint32_t hote = ntohl(trouvee.sin_addr.s_addr);
    return AdresseIpv4{static_cast<std::uint8_t>(hote >> 24), static_cast<std::uint8_t>(hote >> 16),
                       static_cast<std::uint8_t>(hote >> 8), static_cast<std::uint8_t>(hote)};
}

}  // namespace korvel
