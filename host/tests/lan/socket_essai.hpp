#pragma once
// The test clients' sockets, the same BSD calls on both systems. Winsock's differences stay here:
// it must be started once, a socket closes with closesocket, the receive time-out is a DWORD of
// milliseconds (a timeval there is read as a huge delay), there is no SIGPIPE to silence, and
// poll is WSAPoll.
#include <chrono>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace korvel::essai {

#ifdef _WIN32
inline constexpr int kEnvoiSansSignal = 0;
#else
inline constexpr int kEnvoiSansSignal = MSG_NOSIGNAL;
#endif

// A TCP socket over IPv4, or -1. Winsock hands out small handle values, which the tests keep as int.
inline int ouvrirSocketTcp() {
#ifdef _WIN32
    static const bool demarre = [] {
        WSADATA donnees;
        return ::WSAStartup(MAKEWORD(2, 2), &donnees) == 0;
    }();
    if (!demarre) return -1;
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
#else
    return ::socket(AF_INET, SOCK_STREAM, 0);
#endif
}

inline void fermerSocket(int s) {
#ifdef _WIN32
    ::closesocket(static_cast<SOCKET>(s));
#else
    ::close(s);
#endif
}

inline void delaiReception(int s, std::chrono::milliseconds delai) {
#ifdef _WIN32
    const DWORD millisecondes = static_cast<DWORD>(delai.count());
    ::setsockopt(static_cast<SOCKET>(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&millisecondes),
                 sizeof millisecondes);
#else
    const auto secondes = std::chrono::duration_cast<std::chrono::seconds>(delai);
    timeval valeur{static_cast<time_t>(secondes.count()),
                   static_cast<suseconds_t>(std::chrono::microseconds(delai - secondes).count())};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &valeur, sizeof valeur);
#endif
}

inline void tamponReception(int s, int octets) {
    ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&octets), sizeof octets);
}

// True when the socket has something to read (or was closed) within `delai`.
inline bool lisibleDans(int s, std::chrono::milliseconds delai) {
#ifdef _WIN32
    WSAPOLLFD attente{static_cast<SOCKET>(s), POLLIN, 0};
    return ::WSAPoll(&attente, 1, static_cast<INT>(delai.count())) == 1;
#else
    pollfd attente{s, POLLIN, 0};
    return ::poll(&attente, 1, static_cast<int>(delai.count())) == 1;
#endif
}

// Reads one byte without waiting: 0 when the peer closed, 1 for a byte, -1 when nothing is there.
inline int lireOctetSansAttendre(int s) {
    char octet;
#ifdef _WIN32
    u_long sansAttente = 1;
    ::ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &sansAttente);
    const int lus = ::recv(static_cast<SOCKET>(s), &octet, 1, 0);
    sansAttente = 0;
    ::ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &sansAttente);
    return lus;
#else
    return static_cast<int>(::recv(s, &octet, 1, MSG_DONTWAIT));
#endif
}

}  // namespace korvel::essai
