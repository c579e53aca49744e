#include "lan/commandes.hpp"

#include "commun/json_compact.hpp"
#include "lan/echanges/snapshot.hpp"
#include "lan/echanges/tirage.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/serveur.hpp"
#include "lan/sessions/sessions.hpp"

namespace korvel {

using nlohmann::json;

void enregistrerCommandesWifi(TableCommandes& table, std::shared_ptr<WifiRuntime> runtime) {
    table.enregistrer({"demarrer_serveur_wifi",
                       {{"port", TypeArgument::Entier, 0, 65535}, {"snapshotJson", TypeArgument::Texte}},
                       [runtime](const json& args) -> Resultat<json> {
                           auto statut = demarrerServeurWifi(*runtime, args["port"].get<std::uint16_t>(),
                                                             args["snapshotJson"].get_ref<const std::string&>());
                           if (!statut) return refuser(statut.message());
                           return texteJson(statut.valeur());
                       }});
    table.enregistrer({"arreter_serveur_wifi", {}, [runtime](const json&) -> Resultat<json> {
                           arreterServeurWifi(*runtime);
                           return json(nullptr);
                       }});
    table.enregistrer({"etat_serveur_wifi", {}, [runtime](const json&) -> Resultat<json> {
                           std::lock_guard verrou(runtime->partage->verrou);
                           return texteJson(statutServeurWifi(runtime->partage->etat, runtime->actif.load(),
                                                              runtime->services->horloge()));
                       }});
    table.enregistrer(
        {"maj_snapshot_wifi", {{"snapshotJson", TypeArgument::Texte}}, [runtime](const json& args) -> Resultat<json> {
             json snapshot;
             try {
                 snapshot = json::parse(args["snapshotJson"].get_ref<const std::string&>());
             } catch (const json::parse_error& erreur) {
                 return refuser(std::string("Snapshot JSON invalide : ") + erreur.what());
             }
             EtatPartage& partage = *runtime->partage;
             std::uint64_t revision = 0;
             {
                 const auto verrou = partage.ecrivain.verrouillerHorsEcriture();
                 // A session ended by the new accounts ends in the state file too, or the next start
                 // would read it back as live.
                 if (appliquerSnapshot(partage.etat, snapshot, runtime->services->horloge()))
                     sauverEtatWifi(partage, runtime->services->environnement);
                 revision = partage.etat.revision;
             }
             partage.ecrivain.ecrire();
             return texteJson({{"ok", true}, {"revision", revision}});
         }});
    table.enregistrer({"tirer_mutations_wifi", {}, [runtime](const json&) -> Resultat<json> {
                           EtatPartage& partage = *runtime->partage;
                           json tirage;
                           {
                               const auto verrou = partage.ecrivain.verrouillerHorsEcriture();
                               tirage = tirerMutations(partage.etat, runtime->services->horloge());
                               // The pulled changes, accounts and invitations leave the file
                               // too, or a restart would hand them over a second time.
                               if (!tirage["mutations"].empty() || !tirage["comptes_maj"].is_null() ||
                                   !tirage["invitations_maj"].is_null())
                                   sauverEtatWifi(partage, runtime->services->environnement);
                           }
                           partage.ecrivain.ecrire();
                           return texteJson(tirage);
                       }});
    table.enregistrer(
        {"revoquer_session_wifi", {{"token", TypeArgument::Texte}}, [runtime](const json& args) -> Resultat<json> {
             EtatPartage& partage = *runtime->partage;
             {
                 std::lock_guard verrou(partage.verrou);
                 revoquerSessionsDuJeton(partage.etat, args["token"].get_ref<const std::string&>(),
                                         runtime->services->horloge());
                 sauverEtatWifi(partage, runtime->services->environnement);
             }
             partage.ecrivain.ecrire();
             return json(nullptr);
         }});
}

}  // namespace korvel
