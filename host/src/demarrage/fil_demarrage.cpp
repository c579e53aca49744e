/*
 * Runs a task on a thread whose stack size the caller chooses, by way of pthread attributes, and
 * blocks until it ends.
 */
#include "demarrage/fil_demarrage.hpp"

#include <pthread.h>

namespace korvel {

namespace {

void* lancer(void* tache) {
    (*static_cast<const std::function<void()>*>(tache))();
    return nullptr;
}

}  // namespace

bool executerSurFilDedie(const std::function<void()>& tache, std::size_t taillePile) {
    pthread_attr_t attributs;
    if (pthread_attr_init(&attributs) != 0) return false;
    pthread_t fil;
    const bool cree = pthread_attr_setstacksize(&attributs, taillePile) == 0 &&
                      pthread_create(&fil, &attributs, &lancer, const_cast<std::function<void()>*>(&tache)) == 0;
    pthread_attr_destroy(&attributs);
    // The thread holds only the address of the caller's `tache`, so returning before it ends could
    // leave it with a dangling pointer.
    if (cree) pthread_join(fil, nullptr);
    return cree;
}

}  // namespace korvel
