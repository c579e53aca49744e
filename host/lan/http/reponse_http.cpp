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
        default:
            return "Internal Server Error";
    }
}

std::string serialiserReponse(const ReponseHttp& reponse) {
    std::string sortie;
    sortie.reserve(reponse.corps.size() + 160);
    sortie.append("HTTP/1.1 ").append(std::to_string(reponse.code)).append(" ").append(raisonStatut(reponse.code));
    sortie.append("\r\nContent-Type: ").append(reponse.type);
    sortie.append("\r\nContent-Length: ").append(std::to_string(reponse.corps.size()));
    sortie.append("\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
    sortie.append(reponse.corps);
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
