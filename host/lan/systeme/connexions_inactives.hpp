#pragma once
// The kept-alive connections waiting for their next request, oldest first, each with the place it
// holds. When a new connection finds no place, the oldest idle one gives its place up at once and
// is closed: idle connections, however many a device opens, never keep anyone out.
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "lan/systeme/suivi_connexions.hpp"

namespace korvel {

class ConnexionsInactives {
public:
    using Inscription = std::uint64_t;

    // `fermer` is called, without the lock, once the place has been given up; it must only have the
    // connection closed on its own strand.
    Inscription inscrire(std::string adresse, PlaceConnexion place, std::function<void()> fermer);
    // The place back, when the connection has not been closed meanwhile to make room.
    std::optional<PlaceConnexion> retirer(Inscription inscription);
    // Gives up the place of the oldest idle connection from `adresse`, or from any address when it
    // is empty, and has that connection closed; false when there is none.
    bool ceder(const std::string& adresse);

private:
    struct Inactive {
        Inscription inscription;
        std::string adresse;
        PlaceConnexion place;
        std::function<void()> fermer;
    };

    std::mutex verrou_;
    Inscription suivante_ = 0;
    std::list<Inactive> parAnciennete_;
    std::unordered_map<Inscription, std::list<Inactive>::iterator> index_;
};

}  // namespace korvel
