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

// Where a command's body runs. Most commands are short and answer on the window's thread; a
// command that may wait on the network or a long transfer runs on the bridge's task pool and
// answers later, so the window keeps painting meanwhile.
enum class Execution { FilPrincipal, ArrierePlan };

// Answers one call; called at most once.
using ReponseDifferee = std::function<void(Resultat<nlohmann::json>)>;
// A body that starts work on the window's thread and answers from a later turn of its loop (a
// dialog the user answers, a page that loads): the window keeps running meanwhile.
using CorpsDiffere = std::function<void(const nlohmann::json& args, ReponseDifferee repondre)>;

struct DefinitionCommande {
    std::string nom;
    std::vector<ArgumentAttendu> arguments;
    CorpsCommande corps;
    Execution execution = Execution::FilPrincipal;
    // Set instead of `corps` for a command that answers later on the window's thread.
    CorpsDiffere corpsDiffere = nullptr;
};

// A command whose body answers from a later turn of the window's loop.
DefinitionCommande commandeDifferee(std::string nom, std::vector<ArgumentAttendu> arguments, CorpsDiffere corps);

// Runs a body whose arguments have been checked; an exception becomes a refusal.
Resultat<nlohmann::json> executerCorps(const DefinitionCommande& commande, const nlohmann::json& args);
// Starts a deferred body whose arguments have been checked: `repondre` runs exactly once, with a
// refusal when the body throws or never answers before it is dropped.
void lancerCorpsDiffere(const DefinitionCommande& commande, const nlohmann::json& args, ReponseDifferee repondre);

class TableCommandes {
public:
    void enregistrer(DefinitionCommande definition);
    // The generic checks alone (known name, argument types and bounds): the command to run, or the
    // refusal the page gets. The pointer lives as long as the table.
    Resultat<const DefinitionCommande*> verifierAppel(std::string_view nom, const nlohmann::json& args) const;
    // Checks, then runs the body on the calling thread whatever its `execution`; a deferred body
    // must have answered by the time it returns.
    Resultat<nlohmann::json> appeler(std::string_view nom, const nlohmann::json& args) const;

private:
    std::map<std::string, DefinitionCommande, std::less<>> commandes_;
};

struct AppelPage {
    std::string commande;
    nlohmann::json args;
};

// Reads a message from the page, {"commande": NAME, "args": {...}}; missing args read as {}.
Resultat<AppelPage> lireMessagePage(std::string_view messageJson);

// Reads a message from the page and answers it on the calling thread.
Resultat<nlohmann::json> traiterMessagePage(const TableCommandes& table, std::string_view messageJson);

}  // namespace korvel
