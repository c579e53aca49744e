/*
 * Trims the glibc heap, asking for no spare at its top.
 */
#include "lan/systeme/memoire.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace korvel {

void rendreMemoireLibreeAuSysteme() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

}  // namespace korvel
