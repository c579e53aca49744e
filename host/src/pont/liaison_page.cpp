#include "pont/liaison_page.hpp"

#include <utility>

#include "commun/json_compact.hpp"

namespace korvel {

std::string appelEvenementPage(const std::string& nom, const nlohmann::json& detail) {
    // Both arguments are JSON texts, which read as the same values in a script.
    return "window.__KORVEL_INTERNALS__.evenement(" + jsonCompact(nom) + "," + jsonCompact(detail) + ")";
}

void LiaisonPage::brancher(EmetteurEvenement emetteur) {
    std::lock_guard verrou(verrou_);
    emetteur_ = std::move(emetteur);
}

void LiaisonPage::fermer() {
    std::lock_guard verrou(verrou_);
    fermee_ = true;
    emetteur_ = nullptr;
}

void LiaisonPage::emettre(const std::string& nom, const nlohmann::json& detail) const {
    std::lock_guard verrou(verrou_);
    if (emetteur_) emetteur_(nom, detail);
}

}  // namespace korvel
