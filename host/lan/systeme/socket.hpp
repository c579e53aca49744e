#pragma once
// Thin wrappers over the POSIX socket calls the server makes, each failure carrying the system's
// text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commun/resultat.hpp"
#include "lan/systeme/services.hpp"

namespace korvel {

// Owns one descriptor and closes it once.
class Socket {
public:
    Socket() = default;
    explicit Socket(int descripteur) : descripteur_(descripteur) {}
    Socket(Socket&& autre) noexcept : descripteur_(autre.liberer()) {}
    Socket& operator=(Socket&& autre) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    int descripteur() const { return descripteur_; }
    bool valide() const { return descripteur_ >= 0; }
    int liberer();

private:
    int descripteur_ = -1;
};

// A TCP listener on every IPv4 interface; the refusal is the system's text alone.
Resultat<Socket> ouvrirEcouteurTcp(std::uint16_t port);
Resultat<std::uint16_t> portLocal(const Socket& ecouteur);
Resultat<bool> rendreNonBloquant(const Socket& socket);

enum class EtatAcceptation { Acceptee, AucuneEnAttente, Erreur };
struct Acceptation {
    EtatAcceptation etat;
    Socket connexion;
    // The peer's IPv4 address in dotted decimal (empty when unknown).
    std::string adresse;
};
Acceptation accepterConnexion(const Socket& ecouteur);

// Waits at most `delai` for a connection to be waiting; true when one is.
bool attendreConnexion(const Socket& ecouteur, std::chrono::milliseconds delai);

using Echeance = std::chrono::steady_clock::time_point;

// Reads what has arrived, waiting at most until `echeance`: the number of bytes, 0 at the end of
// the stream, a negative number on error or once the deadline has passed. A deadline for the whole
// request, rather than a time-out per read, keeps a peer sending one byte at a time from holding a
// connection for ever.
long lireSocketAvant(const Socket& socket, std::span<char> tampon, Echeance echeance);

// Writes every segment in order, giving up at the deadline or on an error (the peer that left or
// reads too slowly gets no more).
void ecrireToutSocketAvant(const Socket& socket, std::span<const std::string_view> segments, Echeance echeance);

// Ends both directions of a connection another thread is serving: its next read or write returns
// at once. The descriptor stays open for its owner to close.
void interrompreSocket(int descripteur);

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port);

}  // namespace korvel
