// KORVEL Scenarel Pro: opens the one window that holds the interface.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "coquille/coquille.hpp"
#include "demarrage/constructeur_application.hpp"
#include "demarrage/contexte_application.hpp"
#include "demarrage/fil_demarrage.hpp"
#include "impression/commande_impression.hpp"
#include "maj/maj_automatisation.hpp"
#include "pont/commandes_automatisation.hpp"

namespace {

// `std::exit` does not unwind `main`, so its local objects are not destroyed. As this never
// returns, `main` can read a result's value right after checking it.
[[noreturn]] void echecDemarrage(const std::string& details) {
    std::fprintf(stderr, "Erreur au démarrage de l'application KORVEL: %s\n", details.c_str());
    std::exit(EXIT_FAILURE);
}

// The flag must be the sole argument: with a second one beside it, the program starts normally.
bool demandeAutomatisation(int argc, char** argv) {
    return argc == 2 && std::string_view(argv[1]) == "--automation";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel;

    const bool automatisation = demandeAutomatisation(argc, argv);
    const auto coquille = creerCoquillePlateforme(
        {.automatisation = automatisation,
         .impressionVersFichier = automatisation ? impressionEssai(lireEnvironnementProcessus) : std::nullopt});
    // Reserved before the commands and the context are built, so a second start ends early, and as
    // a success rather than an error.
    const auto instance = coquille->reserverInstance();
    if (!instance) echecDemarrage(instance.message());
    if (instance.valeur() == Instance::dejaOuverte) return EXIT_SUCCESS;

    ConstructeurApplication constructeur;
    constructeur.wifi = std::make_shared<WifiRuntime>();
    // Done before the commands are registered, so that registration finds the test settings
    // already in place.
    if (automatisation) reglerMajPourAutomatisation(constructeur.maj, lireEnvironnementProcessus);
    enregistrerCommandesHote(constructeur);
    enregistrerCommandeImpression(constructeur.commandes, coquille->imprimeur());
    if (automatisation) enregistrerCommandesAutomatisation(constructeur.commandes);

    // Filled from the other thread: the optional stays empty if that thread could not be created,
    // while the result inside says whether the build itself succeeded.
    std::optional<Resultat<ContexteApplication>> contexte;
    if (!executerSurFilDedie([&] { contexte.emplace(construireContexteApplication()); })) {
        std::fputs("unable to create thread with 8MiB stack\n", stderr);
        return EXIT_FAILURE;
    }
    if (!contexte->ok()) echecDemarrage(contexte->message());

    // The command table has to be complete by now, since the window runs on it from here.
    const auto resultat = coquille->executer(contexte->valeur(), constructeur.commandes, *constructeur.page);
    if (!resultat) echecDemarrage(resultat.message());
    return EXIT_SUCCESS;
}
