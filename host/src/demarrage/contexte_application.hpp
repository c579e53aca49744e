#pragma once
// Everything the window shell needs to open the application, built once at start-up.
#include <string>

#include "actifs/service_actifs.hpp"
#include "commun/resultat.hpp"

namespace korvel {

struct DefinitionFenetre {
    std::string label = "main";
    std::string titre;
    int largeur = 1200;
    int hauteur = 800;
    int largeurMin = 360;
    int hauteurMin = 560;
    std::string page = "index.html";
};

struct ContexteApplication {
    DefinitionFenetre fenetre;
    std::string origine;            // "korvel://app"
    std::string scriptPont;         // injected into the page before its own scripts
    std::string politiqueSecurite;  // header sent with every HTML page
    RechercheActif chercherActif = &chercherEntreeActif;
};

inline constexpr std::string_view kCheminScriptPont = "/pont-hote.js";

Resultat<ContexteApplication> construireContexteApplication(RechercheActif chercher = &chercherEntreeActif);

}  // namespace korvel
