/*
 * Connects two page commands to the functions that save a file and open a link. Each handler
 * converts its JSON arguments, calls its function with the services held in the closure, and
 * returns JSON or passes the refusal message on unchanged.
 */
#include "fichiers/commandes_fichiers.hpp"

#include "fichiers/enregistrement_local.hpp"
#include "fichiers/ouverture_externe.hpp"

namespace korvel {

void enregistrerCommandesFichiers(TableCommandes& table, ServicesFichiers services) {
    using nlohmann::json;
    // The services are captured by value because the parameter is gone once registration returns,
    // while a handler can run later.
    table.enregistrer({"enregistrer_fichier_local",
                       {{"dossierApp", TypeArgument::Texte},
                        {"nomFichier", TypeArgument::Texte},
                        {"contenuBase64", TypeArgument::Texte},
                        {"ouvrirApres", TypeArgument::Booleen}},
                       [services](const json& args) -> Resultat<json> {
                           const DemandeEnregistrement demande{
                               args["dossierApp"].get<std::string>(), args["nomFichier"].get<std::string>(),
                               args["contenuBase64"].get<std::string>(), args["ouvrirApres"].get<bool>()};
                           auto chemin = enregistrerFichierLocal(demande, services.environnement, services.documents,
                                                                 services.lanceur);
                           if (!chemin) return refuser(chemin.message());
                           // The page receives the path actually written, whose name may differ
                           // from the one it asked for.
                           return json(texteUtf8(chemin.valeur()));
                       }});
    table.enregistrer(
        {"ouvrir_url_externe", {{"url", TypeArgument::Texte}}, [services](const json& args) -> Resultat<json> {
             const auto ouverture = ouvrirUrlExterne(args["url"].get<std::string>(), services.lanceur);
             if (!ouverture) return refuser(ouverture.message());
             // Success has no value to report, so the answer is null.
             return json(nullptr);
         }});
}

}  // namespace korvel
