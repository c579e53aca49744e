/*
 * Builds answers and turns them into HTTP/1.1 text. The small makers fill in a status, a type and
 * a body; `enteteReponse` derives the headers from them, and `serialiserReponse` adds the body and
 * the shared part in that order.
 */
#include "lan/http/reponse_http.hpp"

#include "commun/json_compact.hpp"

namespace korvel {

std::string_view raisonStatut(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 429:
            return "Too Many Requests";
        case 503:
            return "Service Unavailable";
        // A code without a case here keeps its number but gets the words of a 500, so a new status
        // needs its own case.
        default:
            return "Internal Server Error";
    }
}

std::string enteteReponse(const ReponseHttp& reponse, SuiteConnexion suite) {
    // Both parts count: 10 bytes in `corps` and 90 in `suite` announce 100. With any other length
    // the client would cut the answer short or wait for bytes that never come.
    const std::size_t longueur = reponse.corps.size() + (reponse.suite ? reponse.suite->size() : 0);
    std::string sortie;
    sortie.reserve(256);
    sortie.append("HTTP/1.1 ").append(std::to_string(reponse.code)).append(" ").append(raisonStatut(reponse.code));
    sortie.append("\r\nContent-Type: ").append(reponse.type);
    sortie.append("\r\nContent-Length: ").append(std::to_string(longueur));
    sortie.append("\r\nCache-Control: no-store\r\nConnection: ")
        .append(suite == SuiteConnexion::garder ? "keep-alive" : "close");
    // No other site may show the page in a frame (and have a team member click in it unknowingly).
    sortie.append("\r\nX-Frame-Options: DENY\r\nContent-Security-Policy: frame-ancestors 'none'\r\n\r\n");
    return sortie;
}

std::string serialiserReponse(const ReponseHttp& reponse) {
    // Uses the default ending, so this form announces "Connection: close".
    std::string sortie = enteteReponse(reponse);
    sortie.append(reponse.corps);
    // The shared text is copied here, into this answer's own string.
    if (reponse.suite) sortie.append(*reponse.suite);
    return sortie;
}

ReponseHttp reponseJson(int code, const nlohmann::json& objet) {
    return {code, std::string(kTypeJson), jsonCompact(objet)};
}

ReponseHttp reponseErreur(int code, std::string_view erreur) {
    return reponseJson(code, {{"ok", false}, {"erreur", erreur}});
}

ReponseHttp reponseTexte(int code, std::string corps) {
    return {code, std::string(kTypeTexte), std::move(corps)};
}

}  // namespace korvel
