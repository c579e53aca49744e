#pragma once
// The bridge commands of the update flow. Both run on the bridge's task pool: a transfer may take
// minutes, and the window keeps painting meanwhile.
#include "maj/services_maj.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

inline constexpr std::string_view kMessageTacheInterrompue = "Tâche réseau interrompue :";

// Registers `verifier_manifeste_maj_http` and `telecharger_et_lancer_maj_exe`.
void enregistrerCommandesMaj(TableCommandes& table, ServicesMaj services);

}  // namespace korvel
