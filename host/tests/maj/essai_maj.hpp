#pragma once
// What the update tests share: services pointed at the test server, a fresh local data folder, a
// launcher that only records, and the events the page would have received.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../dossier_essai.hpp"
#include "../lanceur_factice.hpp"
#include "maj/installeur_maj.hpp"
#include "maj/services_maj.hpp"

namespace korvel::essai {

struct EvenementRecu {
    std::string nom;
    nlohmann::json detail;
};

class EssaiMaj {
public:
    explicit EssaiMaj(ReseauMaj reseau) {
        services.reseau = std::move(reseau);
        services.environnement = [racine = texteUtf8(donnees.chemin())](const char* nom) -> std::optional<std::string> {
            if (std::string_view(nom) == "LOCALAPPDATA") return racine;
            return std::nullopt;
        };
        services.lanceur = lanceur.lanceur();
        services.page->brancher([recus = evenements_](const std::string& nom, const nlohmann::json& detail) {
            std::lock_guard verrou(recus->verrou);
            recus->liste.push_back({nom, detail});
        });
    }

    std::filesystem::path dossierMaj() const { return dossierMisesAJour(services.environnement); }

    std::vector<EvenementRecu> evenements() const {
        std::lock_guard verrou(evenements_->verrou);
        return evenements_->liste;
    }

    DossierEssai donnees;
    LanceurFactice lanceur;
    ServicesMaj services;

private:
    struct Recus {
        std::mutex verrou;
        std::vector<EvenementRecu> liste;
    };
    std::shared_ptr<Recus> evenements_ = std::make_shared<Recus>();
};

}  // namespace korvel::essai
