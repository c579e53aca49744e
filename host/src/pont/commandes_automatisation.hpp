#pragma once
// Commands that exist only when a test driver starts the program ("--automation"), never in the
// table a user's page talks to.
#include "pont/table_commandes.hpp"

namespace korvel {

inline constexpr std::int64_t kAttenteEssaiMaxMs = 10'000;

// `patienter_essai` (`ms`: integer): answers `ms` after that many milliseconds on the task pool,
// so that a journey can watch the window while a slow command is in flight.
void enregistrerCommandesAutomatisation(TableCommandes& table);

}  // namespace korvel
