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

// The text of the last system error, for the messages that end in " : ".
std::string texteErreurSysteme(int numero);

// A TCP listener on every IPv4 interface; the refusal is the system's text alone.
Resultat<Socket> ouvrirEcouteurTcp(std::uint16_t port);
Resultat<std::uint16_t> portLocal(const Socket& ecouteur);
Resultat<bool> rendreNonBloquant(const Socket& socket);

enum class EtatAcceptation { Acceptee, AucuneEnAttente, Erreur };
struct Acceptation {
    EtatAcceptation etat;
    Socket connexion;
};
Acceptation accepterConnexion(const Socket& ecouteur);

// Waits at most `delai` for a connection to be waiting; true when one is.
bool attendreConnexion(const Socket& ecouteur, std::chrono::milliseconds delai);

void fixerDelaisLectureEcriture(const Socket& socket, std::chrono::seconds delai);
long lireSocket(const Socket& socket, std::span<char> tampon);
// Write errors are ignored: the peer that left gets no answer.
void ecrireToutSocket(const Socket& socket, std::string_view octets);

std::optional<AdresseIpv4> sonderAdresseUdp(std::string_view cible, std::uint16_t port);

}  // namespace korvel
