/*
 * Decides from the headers alone whether a request may reach its route. `refusOrigine` applies the
 * tests in order and returns the first refusal: the host for every path, then the origin and the
 * body's declared type for API paths only. Names are lowered before they are compared.
 */
#include "lan/http/origine_requete.hpp"

#include <asio/ip/address.hpp>
#include <string>

#include "commun/texte_utf8.hpp"

namespace korvel {

namespace {

// The host name without its port; an IPv6 literal keeps its brackets.
std::string_view sansPort(std::string_view hote) {
    // The colons inside an IPv6 literal are not a port's: "[::1]:8080" gives "[::1]". Without its
    // closing bracket the text stays whole and is no valid address.
    if (hote.starts_with('[')) {
        const auto fin = hote.find(']');
        return fin == std::string_view::npos ? hote : hote.substr(0, fin + 1);
    }
    const auto deuxPoints = hote.rfind(':');
    return deuxPoints == std::string_view::npos ? hote : hote.substr(0, deuxPoints);
}

bool adresseIp(std::string_view nom) {
    const bool v6 = nom.size() > 2 && nom.front() == '[' && nom.back() == ']';
    std::error_code erreur;
    const auto adresse = asio::ip::make_address(std::string(v6 ? nom.substr(1, nom.size() - 2) : nom), erreur);
    return !erreur && adresse.is_v6() == v6;
}

constexpr std::string_view kSuffixeLocal = ".local";

// The machine's name as the system gives it, its first label when it is a full domain name, and
// either under ".local" (how phones find a computer on the Wi-Fi without a name server).
bool nomDeLaMachine(std::string_view nom, std::string_view nomMachine) {
    if (nomMachine.empty()) return false;
    // The final dot goes first, otherwise "poste.local." would not end with the suffix. `nom` must
    // already be in lower case.
    if (nom.ends_with('.')) nom.remove_suffix(1);
    if (nom.ends_with(kSuffixeLocal)) nom.remove_suffix(kSuffixeLocal.size());
    const std::string complet = enMinuscules(nomMachine);
    // For a machine named "poste.maison.lan", both "poste.maison.lan" and "poste" match. A name
    // without a dot is its own first label.
    return !nom.empty() && (nom == complet || nom == std::string_view(complet).substr(0, complet.find('.')));
}

}  // namespace

bool hoteAccepte(std::string_view hote, std::string_view nomMachine) {
    if (hote.empty()) return true;
    const std::string nom = enMinuscules(sansPort(hote));
    return nom == "localhost" || adresseIp(nom) || nomDeLaMachine(nom, nomMachine);
}

bool origineAccepte(std::string_view origine, std::string_view hote) {
    if (origine.empty()) return true;
    return !hote.empty() && enMinuscules(origine) == "http://" + enMinuscules(hote);
}

bool typeJson(std::string_view typeContenu) {
    return enMinuscules(rognerEspaces(typeContenu.substr(0, typeContenu.find(';')))) == "application/json";
}

std::optional<ReponseHttp> refusOrigine(const RequeteHttp& requete, bool exigeJson, std::string_view nomMachine) {
    if (!hoteAccepte(requete.hote, nomMachine))
        return reponseErreur(403,
                             "Nom d'hôte refusé : ouvrez l'adresse du serveur affichée sur l'appareil maître "
                             "(http://adresse:port).");
    // Pages and their files need only an accepted host.
    if (!requete.chemin.starts_with("/api/")) return std::nullopt;
    if (!origineAccepte(requete.origine, requete.hote))
        return reponseErreur(403, "Requête refusée : elle vient d'une page d'un autre site.");
    if (exigeJson && !typeJson(requete.typeContenu))
        return reponseErreur(400, "Requête refusée : le corps doit être envoyé en JSON (application/json).");
    return std::nullopt;
}

}  // namespace korvel
