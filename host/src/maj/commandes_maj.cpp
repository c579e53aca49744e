/*
 * Registers the two update commands and gives them the same failure handling. Each body unpacks
 * its arguments and calls the function that does the work, while corpsReseau turns the JSON result
 * into text and converts refusals and exceptions into refusals for the page. Both bodies run in
 * the background and share one constant set of services.
 */
#include "maj/commandes_maj.hpp"

#include <memory>

#include "commun/json_compact.hpp"
#include "maj/installeur_maj.hpp"
#include "maj/manifeste_maj.hpp"

namespace korvel {

using nlohmann::json;

namespace {

// Both answers are JSON documents as text, which the page parses; anything unexpected on the way
// is the user's "network task interrupted", not the bridge's generic wording.
CorpsCommande corpsReseau(std::function<Resultat<json>(const json& args)> travail) {
    return [travail = std::move(travail)](const json& args) -> Resultat<json> {
        try {
            auto reponse = travail(args);
            if (!reponse) return refuser(reponse.message());
            return texteJson(reponse.valeur());
        } catch (const std::exception& erreur) {
            // Reached for instance when a digest cannot be computed, since sha256Hex throws
            // instead of refusing.
            return refuser(std::string(kMessageTacheInterrompue) + " " + erreur.what());
        }
    };
}

}  // namespace

void enregistrerCommandesMaj(TableCommandes& table, ServicesMaj services) {
    // The bodies outlive this call, so each holds a shared pointer; the services are freed with
    // the last one.
    const auto partages = std::make_shared<const ServicesMaj>(std::move(services));
    table.enregistrer({"verifier_manifeste_maj_http",
                       {{"url", TypeArgument::Texte}},
                       corpsReseau([partages](const json& args) {
                           return lireManifesteMaj(args["url"].get_ref<const std::string&>(), *partages);
                       }),
                       Execution::ArrierePlan});
    table.enregistrer(
        {"telecharger_et_lancer_maj_exe",
         {{"url", TypeArgument::Texte}, {"nomFichier", TypeArgument::Texte}, {"sha256Attendu", TypeArgument::Texte}},
         corpsReseau([partages](const json& args) {
             // DemandeInstalleur owns its strings, hence the copies.
             return telechargerEtLancerInstalleur(
                 {args["url"].get<std::string>(), args["nomFichier"].get<std::string>(),
                  args["sha256Attendu"].get<std::string>()},
                 *partages);
         }),
         Execution::ArrierePlan});
}

}  // namespace korvel
