#pragma once
// Starting another program without waiting for it. The commands receive the launcher as a
// function so that tests can take the place of the system and read the exact argument vector.
#include <functional>
#include <string>
#include <vector>

#include "commun/erreur_systeme.hpp"

namespace korvel {

// `arguments[0]` names the program (searched in PATH when it has no "/"); every element reaches
// the program as one argument, untouched by any shell. Empty when the program was started, else
// the call that failed.
using LanceurProcessus = std::function<ErreurSysteme(const std::vector<std::string>& arguments)>;

// The system's launcher: posix_spawn with standard input on /dev/null, in a session of its own so
// that it outlives a terminal the host was started from. A detached thread reaps the child when it
// ends; it waits on that one process id only, so GLib's own child watches are never disturbed.
ErreurSysteme lancerSansAttendre(const std::vector<std::string>& arguments);

}  // namespace korvel
