#pragma once
// One connection: read one request, route it, write the answer, close. Runs on its own thread.
#include <chrono>
#include <memory>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/systeme/services.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

inline constexpr std::chrono::seconds kDelaiLectureEcriture{5};

// `traiter_connexion`. Never throws: an unexpected failure of a handler answers 500.
void traiterConnexion(Socket connexion, EtatPartage& partage, const ServicesSysteme& services);

}  // namespace korvel
