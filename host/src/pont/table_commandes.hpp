#pragma once
// The named-command bridge between the page and the host. Every command is registered once with
// the JSON types of its arguments; the bridge checks them before any command body runs, so a
// command body can read its arguments without checking them again.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commun/resultat.hpp"

namespace korvel {

enum class TypeArgument { Texte, Booleen, Entier };

struct ArgumentAttendu {
    std::string cle;
    TypeArgument type;
    // Inclusive bounds, for integers only.
    std::int64_t minimum = INT64_MIN;
    std::int64_t maximum = INT64_MAX;
};

// A command answers one JSON value (text, null or a document) or is refused with a French sentence.
using CorpsCommande = std::function<Resultat<nlohmann::json>(const nlohmann::json& args)>;

struct DefinitionCommande {
    std::string nom;
    std::vector<ArgumentAttendu> arguments;
    CorpsCommande corps;
};

class TableCommandes {
public:
    void enregistrer(DefinitionCommande definition);
    Resultat<nlohmann::json> appeler(std::string_view nom, const nlohmann::json& args) const;
    bool connait(std::string_view nom) const;

private:
    std::map<std::string, DefinitionCommande, std::less<>> commandes_;
};

// Reads a message from the page, {"commande": NAME, "args": {...}}, and answers it.
Resultat<nlohmann::json> traiterMessagePage(const TableCommandes& table, std::string_view messageJson);

}  // namespace korvel
