/*
 * Sends a page message down one of three paths: a deferred body, a body run at once, or a body
 * queued on the pool. Reading and checking come first, and a failure in either is answered
 * straight away as a refusal.
 */
#include "pont/pont_asynchrone.hpp"

#include <string>
#include <utility>

namespace korvel {

using nlohmann::json;

PontAsynchrone::PontAsynchrone(const TableCommandes& table, PosterSurBoucle poster, std::size_t maxOuvriers,
                               std::size_t maxEnAttente)
    : table_(table), poster_(std::move(poster)), pool_(maxOuvriers, maxEnAttente) {}

void PontAsynchrone::traiterMessage(std::string_view messageJson, RepondrePage repondre) {
    auto appel = lireMessagePage(messageJson);
    if (!appel) return repondre(refuser(appel.message()));
    auto [nom, args] = std::move(appel).valeur();
    const auto verifiee = table_.verifierAppel(nom, args);
    if (!verifiee) return repondre(refuser(verifiee.message()));
    const DefinitionCommande& commande = *verifiee.valeur();
    // Tested before `execution`, because a deferred definition keeps the default FilPrincipal and
    // has no `corps` to run.
    if (commande.corpsDiffere) return lancerCorpsDiffere(commande, args, std::move(repondre));
    if (commande.execution == Execution::FilPrincipal) return repondre(executerCorps(commande, args));

    // The task owns copies of what it needs: the page may send further messages, and the window
    // may close, while it runs.
    auto tache = [commande, args = std::move(args), poster = poster_, repondre] {
        // The capture runs the body on the worker; only the finished answer travels to the loop.
        poster([resultat = executerCorps(commande, args), repondre]() mutable { repondre(std::move(resultat)); });
    };
    // `repondre` was copied into the task, so it can still be called here when the queue is full.
    if (!pool_.soumettre(std::move(tache)))
        repondre(refuser("Commande « " + nom + " » refusée : trop de tâches en cours, réessayez dans un instant."));
}

}  // namespace korvel
