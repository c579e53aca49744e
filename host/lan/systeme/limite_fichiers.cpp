/*
 * Raises the soft descriptor limit to the hard one, which needs no privilege; a failed call
 * changes nothing.
 */
#include "lan/systeme/limite_fichiers.hpp"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace korvel {

void leverLimiteFichiersOuverts() {
#ifndef _WIN32
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur >= limite.rlim_max) return;
    limite.rlim_cur = limite.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limite);
#endif
}

}  // namespace korvel
