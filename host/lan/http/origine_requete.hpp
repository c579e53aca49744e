#pragma once
// Refuses what a page of another site could make a team member's browser send to the server. A
// page that rebinds its own domain name to the server's address reaches it with its own name in
// "Host"; a page of another origin that posts to the server sends its origin in "Origin", and can
// only send a JSON content type after a preflight request the server never grants.
#include <optional>
#include <string_view>

#include "lan/http/reponse_http.hpp"
#include "lan/http/requete_http.hpp"

namespace korvel {

// True for an absent "Host", an IP address (the server's own among them), "localhost", the
// machine's own name or that name under ".local", with or without a port: the names under which the
// interface is opened. A rebound domain name is none of them.
bool hoteAccepte(std::string_view hote, std::string_view nomMachine);

// True when the request carries no "Origin" or the origin of the address it was sent to.
bool origineAccepte(std::string_view origine, std::string_view hote);

// True for "application/json", whatever its parameters.
bool typeJson(std::string_view typeContenu);

// The refusal of a request whose "Host" or "Origin" is not the server's, or of an API POST whose
// body must be and is not declared as JSON; nothing when the request may go on.
std::optional<ReponseHttp> refusOrigine(const RequeteHttp& requete, bool exigeJson, std::string_view nomMachine);

}  // namespace korvel
