#pragma once
// Only when a test driver starts the program ("--automation"): a window journey points the update
// commands at its local HTTPS server and replaces the system's opener by a record of what would
// have been opened. A normal start never reads these variables.
#include "maj/services_maj.hpp"

namespace korvel {

// A file of certificates trusted for the maker's server instead of the system's store.
inline constexpr const char* kVariableEssaiAutorite = "KORVEL_ESSAI_MAJ_AUTORITE";
// "host:port:other-host:other-port" entries separated by ";", e.g. sending "korvel.cg:443" and
// "www.korvel.cg:443" to 127.0.0.1 and the test server's port.
inline constexpr const char* kVariableEssaiRelais = "KORVEL_ESSAI_MAJ_RELAIS";
// A file that receives one JSON array per line, the argument vector each opening would have used.
inline constexpr const char* kVariableEssaiLancements = "KORVEL_ESSAI_MAJ_LANCEMENTS";

void reglerMajPourAutomatisation(ServicesMaj& services, const LectureEnvironnement& env);

}  // namespace korvel
