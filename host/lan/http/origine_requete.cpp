#include "lan/http/origine_requete.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

#include "commun/texte_utf8.hpp"

namespace korvel {

namespace {

// The host name without its port; an IPv6 literal keeps its brackets.
std::string_view sansPort(std::string_view hote) {
    if (hote.starts_with('[')) {
        const auto fin = hote.find(']');
        return fin == std::string_view::npos ? hote : hote.substr(0, fin + 1);
    }
    const auto deuxPoints = hote.rfind(':');
    return deuxPoints == std::string_view::npos ? hote : hote.substr(0, deuxPoints);
}

bool adresseIp(std::string_view nom) {
    if (nom.size() > 2 && nom.front() == '[' && nom.back() == ']') {
        in6_addr adresse{};
        return ::inet_pton(AF_INET6, std::string(nom.substr(1, nom.size() - 2)).c_str(), &adresse) == 1;
    }
    in_addr adresse{};
    return ::inet_pton(AF_INET, std::string(nom).c_str(), &adresse) == 1;
}

}  // namespace

bool hoteAccepte(std::string_view hote) {
    if (hote.empty()) return true;
    const std::string nom = enMinuscules(sansPort(hote));
    return nom == "localhost" || adresseIp(nom);
}

bool origineAccepte(std::string_view origine, std::string_view hote) {
    if (origine.empty()) return true;
    return !hote.empty() && enMinuscules(origine) == "http://" + enMinuscules(hote);
}

bool typeJson(std::string_view typeContenu) {
    return enMinuscules(rognerEspaces(typeContenu.substr(0, typeContenu.find(';')))) == "application/json";
}

std::optional<ReponseHttp> refusOrigine(const RequeteHttp& requete, bool postApi) {
    if (!hoteAccepte(requete.hote))
        return reponseErreur(403,
                             "Nom d'hôte refusé : ouvrez l'adresse du serveur affichée sur l'appareil maître "
                             "(http://adresse:port).");
    if (!requete.chemin.starts_with("/api/")) return std::nullopt;
    if (!origineAccepte(requete.origine, requete.hote))
        return reponseErreur(403, "Requête refusée : elle vient d'une page d'un autre site.");
    if (postApi && !typeJson(requete.typeContenu))
        return reponseErreur(400, "Requête refusée : le corps doit être envoyé en JSON (application/json).");
    return std::nullopt;
}

}  // namespace korvel
