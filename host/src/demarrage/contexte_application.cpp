/*
 * Builds the start-up context from the asset lookup and the identity constants, and refuses when
 * the bridge script cannot be found.
 */
#include "demarrage/contexte_application.hpp"

#include <array>

#include "actifs/politique_securite.hpp"
#include "identite/identite.hpp"

namespace korvel {

Resultat<ContexteApplication> construireContexteApplication(RechercheActif chercher) {
    const auto script = servirActif(kCheminScriptPont, chercher);
    // The key is compared too, so an entry served under another key is not taken for the script.
    if (!script || script->cle != kCheminScriptPont)
        return refuser("script du pont natif absent de la table des fichiers de l'interface");

    ContexteApplication contexte;
    contexte.fenetre.titre = std::string(identite::kNomProduit);
    contexte.origine = std::string(identite::kSchemaActifs) + "://" + std::string(identite::kHoteActifs);
    contexte.scriptPont = script->contenu;
    // The hash source is computed from the very string kept for injection, so `scriptPont` must be
    // set first and left unchanged afterwards, or the policy would describe another script.
    const std::array hachages{sourceHachageScript(contexte.scriptPont)};
    contexte.politiqueSecurite = politiqueSecuriteEntete(identite::kPolitiqueSecurite, hachages);
    contexte.chercherActif = chercher;
    return contexte;
}

}  // namespace korvel
