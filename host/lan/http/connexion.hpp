#pragma once
// One connection: read one request, route it, write the answer. Runs on a connection thread.
#include <chrono>
#include <string>

#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/suivi_connexions.hpp"
#include "lan/systeme/services.hpp"
#include "lan/systeme/socket.hpp"

namespace korvel {

// A request refused on its headers may still be sending its body; it is read and dropped for this
// long at most, so that the client gets the refusal rather than a reset connection.
inline constexpr std::chrono::seconds kDelaiVidange{2};

// What serving a connection left in its thread. The allocator keeps what a thread freed for that
// thread's next allocations: after a large body, that is many megabytes another thread cannot use.
enum class TraceConnexion { Legere, GrosCorps };

// Never throws: an unexpected failure of a handler answers 500. The caller closes the socket.
TraceConnexion traiterConnexion(const Socket& connexion, const std::string& adresseClient, EtatPartage& partage,
                                const ServicesSysteme& services, SuiviConnexions& suivi);

}  // namespace korvel
