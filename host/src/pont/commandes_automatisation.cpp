/*
 * Registers one command whose body sleeps for the requested time and then answers that number,
 * marked to run in the background.
 */
#include "pont/commandes_automatisation.hpp"

#include <chrono>
#include <thread>

namespace korvel {

using nlohmann::json;

void enregistrerCommandesAutomatisation(TableCommandes& table) {
    table.enregistrer({"patienter_essai",
                       {{"ms", TypeArgument::Entier, 0, kAttenteEssaiMaxMs}},
                       [](const json& args) -> Resultat<json> {
                           // The declared bounds have already refused anything outside 0 to 10000.
                           const auto ms = args["ms"].get<std::int64_t>();
                           std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                           return json(ms);
                       },
                       Execution::ArrierePlan});
}

}  // namespace korvel
