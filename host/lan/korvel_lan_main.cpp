// korvel-lan: the local network server without a window. Reads the server's commands as JSON
// lines on standard input, {"commande": NAME, "args": {...}}, and prints one JSON line per command:
// {"ok": true, "reponse": ANSWER} or {"ok": false, "erreur": REJECTION}. Ends with its input.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "commun/json_compact.hpp"
#include "commun/texte_utf8.hpp"
#include "lan/commandes.hpp"
#include "lan/serveur.hpp"

namespace {

using nlohmann::json;

// The server's commands answer JSON documents as text; the line carries them as JSON.
json reponseDocument(const json& reponse) {
    if (!reponse.is_string()) return reponse;
    const auto document = json::parse(reponse.get_ref<const std::string&>(), nullptr, false);
    return document.is_discarded() ? reponse : document;
}

}  // namespace

int main() {
    using namespace korvel;
    auto runtime = std::make_shared<WifiRuntime>();
    TableCommandes commandes;
    enregistrerCommandesWifi(commandes, runtime);

    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        if (rognerEspaces(ligne).empty()) continue;
        const auto resultat = traiterMessagePage(commandes, ligne);
        const json sortie = resultat ? json{{"ok", true}, {"reponse", reponseDocument(resultat.valeur())}}
                                     : json{{"ok", false}, {"erreur", resultat.message()}};
        std::cout << jsonCompact(sortie) << '\n' << std::flush;
    }
    arreterServeurWifi(*runtime);
    attendreArretServeurWifi(*runtime);
    return 0;
}
