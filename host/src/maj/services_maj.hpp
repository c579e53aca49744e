#pragma once
// What the update commands are given: where the maker's server is, the system's environment and
// launcher, and the link to the page for progress and closing.
#include <memory>

#include "maj/transfert_https.hpp"
#include "pont/liaison_page.hpp"
#include "systeme/dossiers.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {

struct ServicesMaj {
    ReseauMaj reseau{};
    LectureEnvironnement environnement = lireEnvironnementProcessus;
    LanceurProcessus lanceur = lancerSansAttendre;
    // Never null: without a window nothing listens and nothing closes.
    std::shared_ptr<LiaisonPage> page = std::make_shared<LiaisonPage>();
};

}  // namespace korvel
