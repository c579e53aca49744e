#pragma once
// Starting another program without waiting for it. The commands receive the launcher as a
// function so that tests can take the place of the system and read the exact argument vector.
#include <functional>
#include <string>
#include <vector>

#include "commun/erreur_systeme.hpp"

namespace korvel {

// `arguments[0]` names the program (Linux: searched in PATH when it has no "/"; Windows: its full
// path); every element is UTF-8 and reaches the program as one argument, untouched by any shell.
// Empty when the program was started, else the call that failed.
using LanceurProcessus = std::function<ErreurSysteme(const std::vector<std::string>& arguments)>;

// The system's launcher. Linux: posix_spawn with standard input on /dev/null, in a session of its
// own so that it outlives a terminal the host was started from; a detached thread reaps the child
// when it ends, waiting on that one process id only, so GLib's own child watches are never
// disturbed. Windows: CreateProcessW, or ShellExecuteExW when `arguments[0]` is
// kProgrammeOuverture (fichiers/ouverture_externe.hpp), which refuses to open a saved file of a
// type the shell would run as a program.
ErreurSysteme lancerSansAttendre(const std::vector<std::string>& arguments);

}  // namespace korvel
