/*
 * Turns a page message into one answer, a JSON value or a refusal. The text is parsed into a
 * command name and its arguments, the name is looked up in the table, and each declared argument
 * is checked before a body may run. An immediate body returns its result, while a deferred one
 * receives a callback wrapped so that one answer gets through. Exceptions derived from
 * std::exception that leave a body become refusals on both routes. The table takes no lock, so
 * registration must be over before other threads read it.
 */
#include "pont/table_commandes.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace korvel {

namespace {

using nlohmann::json;

std::string nomType(const ArgumentAttendu& argument) {
    switch (argument.type) {
        case TypeArgument::Texte:
            return "un texte";
        case TypeArgument::Booleen:
            return "un booléen";
        case TypeArgument::Entier:
            // The range is named only when both bounds were set: 1 to 10 gives "un entier de 1 à
            // 10", but a minimum of 0 alone gives just "un entier".
            if (argument.minimum != INT64_MIN && argument.maximum != INT64_MAX)
                return "un entier de " + std::to_string(argument.minimum) + " à " + std::to_string(argument.maximum);
            return "un entier";
    }
    return "une valeur";
}

bool typeConforme(const json& valeur, const ArgumentAttendu& argument) {
    switch (argument.type) {
        case TypeArgument::Texte:
            return valeur.is_string();
        case TypeArgument::Booleen:
            return valeur.is_boolean();
        case TypeArgument::Entier: {
            // The JSON parser stores non-negative integers as unsigned, so they are compared as
            // uint64_t, and a bound is cast only once its sign is known. With bounds -5 to 10, 7
            // passes: 7 <= 10, and the negative minimum is never cast. A value above INT64_MAX
            // fails on the maximum instead of wrapping to a negative number.
            if (valeur.is_number_unsigned()) {
                const auto n = valeur.get<std::uint64_t>();
                return argument.maximum >= 0 && n <= static_cast<std::uint64_t>(argument.maximum) &&
                       (argument.minimum <= 0 || n >= static_cast<std::uint64_t>(argument.minimum));
            }
            // This test is also true for unsigned values, so it has to come second. A number
            // written as 3.0 is a float and is refused.
            if (valeur.is_number_integer()) {
                const auto n = valeur.get<std::int64_t>();
                return n >= argument.minimum && n <= argument.maximum;
            }
            return false;
        }
    }
    return false;
}

}  // namespace

void TableCommandes::enregistrer(DefinitionCommande definition) {
    // Copied first because the definition is moved into the map, and the error text still needs
    // the name when the insertion fails.
    const std::string nom = definition.nom;
    if (!commandes_.emplace(nom, std::move(definition)).second)
        throw std::logic_error("commande enregistrée deux fois : " + nom);
}

Resultat<const DefinitionCommande*> TableCommandes::verifierAppel(std::string_view nom, const json& args) const {
    const auto trouvee = commandes_.find(nom);
    if (trouvee == commandes_.end()) return refuser("Commande inconnue : « " + std::string(nom) + " ».");
    const DefinitionCommande& commande = trouvee->second;
    if (!args.is_object())
        return refuser("Commande « " + commande.nom + " » : les arguments doivent former un objet JSON.");
    // Arguments are checked in declaration order, so the refusal names the first bad one. Keys
    // that the command did not declare are not looked at and reach the body.
    for (const auto& argument : commande.arguments) {
        const auto valeur = args.find(argument.cle);
        if (valeur == args.end())
            return refuser("Commande « " + commande.nom + " » : argument « " + argument.cle + " » manquant.");
        if (!typeConforme(*valeur, argument))
            return refuser("Commande « " + commande.nom + " » : l'argument « " + argument.cle + " » doit être " +
                           nomType(argument) + ".");
    }
    // Map nodes do not move, so this address stays good when other commands are added later.
    return &commande;
}

namespace {

std::string messageInterrompue(const DefinitionCommande& commande, const std::string& raison) {
    return "Commande « " + commande.nom + " » interrompue : " + raison;
}

// The page waits on every call: a deferred body that loses its answer (an exception after it
// answered, a callback dropped without a call) must neither answer twice nor leave it waiting.
class ReponseUnique {
public:
    ReponseUnique(std::string nomCommande, ReponseDifferee repondre)
        : nomCommande_(std::move(nomCommande)), repondre_(std::move(repondre)) {}
    // Runs when the last holder lets go of the shared object. The callback is still set only if
    // nobody answered, and the page then gets this refusal.
    ~ReponseUnique() {
        if (repondre_) repondre_(refuser("Commande « " + nomCommande_ + " » interrompue sans réponse."));
    }
    ReponseUnique(const ReponseUnique&) = delete;
    ReponseUnique& operator=(const ReponseUnique&) = delete;

    void repondre(Resultat<json> resultat) {
        if (!repondre_) return;
        // The member is emptied before the call, so a second answer made from inside the callback,
        // or the destructor after it, finds nothing left to send.
        auto repondre = std::exchange(repondre_, nullptr);
        repondre(std::move(resultat));
    }

private:
    std::string nomCommande_;
    ReponseDifferee repondre_;
};

}  // namespace

DefinitionCommande commandeDifferee(std::string nom, std::vector<ArgumentAttendu> arguments, CorpsDiffere corps) {
    DefinitionCommande definition{std::move(nom), std::move(arguments), nullptr};
    definition.corpsDiffere = std::move(corps);
    return definition;
}

Resultat<json> executerCorps(const DefinitionCommande& commande, const json& args) {
    try {
        return commande.corps(args);
    } catch (const std::exception& erreur) {
        return refuser(messageInterrompue(commande, erreur.what()));
    }
}

void lancerCorpsDiffere(const DefinitionCommande& commande, const json& args, ReponseDifferee repondre) {
    // Shared because std::function needs a copyable callable and ReponseUnique cannot be copied.
    // Each copy the body keeps holds the answer open.
    auto reponse = std::make_shared<ReponseUnique>(commande.nom, std::move(repondre));
    try {
        commande.corpsDiffere(args, [reponse](Resultat<json> resultat) { reponse->repondre(std::move(resultat)); });
    } catch (const std::exception& erreur) {
        // Does nothing if the body had already answered before it threw.
        reponse->repondre(refuser(messageInterrompue(commande, erreur.what())));
    }
}

Resultat<json> TableCommandes::appeler(std::string_view nom, const json& args) const {
    const auto commande = verifierAppel(nom, args);
    if (!commande) return refuser(commande.message());
    const DefinitionCommande& definition = *commande.valeur();
    if (!definition.corpsDiffere) return executerCorps(definition, args);
    // Shared with the body, which may keep its answer for later.
    auto reponse = std::make_shared<std::optional<Resultat<json>>>();
    // The slot belongs to the callback too, so an answer arriving after this function has returned
    // writes to live memory and is simply not read.
    lancerCorpsDiffere(definition, args, [reponse](Resultat<json> resultat) { reponse->emplace(std::move(resultat)); });
    if (!*reponse)
        return refuser("Commande « " + definition.nom + " » : réponse attendue plus tard, appel direct impossible.");
    return std::move(**reponse);
}

Resultat<AppelPage> lireMessagePage(std::string_view messageJson) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // meets the same refusal as a message without a name.
    json message = json::parse(messageJson, nullptr, false);
    if (!message.is_object() || !message.contains("commande") || !message["commande"].is_string())
        return refuser("Message de la page illisible : nom de commande attendu.");
    // The empty object stands in only for a missing key: "args": null is kept as null, and
    // verifierAppel then refuses it.
    return AppelPage{message["commande"].get<std::string>(), message.value("args", json::object())};
}

Resultat<json> traiterMessagePage(const TableCommandes& table, std::string_view messageJson) {
    const auto appel = lireMessagePage(messageJson);
    if (!appel) return refuser(appel.message());
    return table.appeler(appel.valeur().commande, appel.valeur().args);
}

}  // namespace korvel
