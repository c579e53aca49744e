/*
 * Checks how TableCommandes validates a call before running a command's body, and how it turns
 * what the body does into a result. TableEssai registers one command with three typed arguments,
 * one without arguments, one that refuses and one that throws. Tests call them by name through
 * appeler, or as raw page text through traiterMessagePage, which has to find the command name
 * first. The counter appels, shared by the first two bodies, shows whether a call got past
 * validation.
 */
#include "pont/table_commandes.hpp"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using nlohmann::json;

// The bodies capture this to reach appels, so an instance must stay where it was built.
struct TableEssai {
    TableCommandes table;
    int appels = 0;

    TableEssai() {
        // The two numbers after Entier are inclusive bounds: 65535 is the last accepted port, so
        // the cases below try 65536 and -1, just outside each end.
        table.enregistrer({"enregistrer_essai",
                           {{"nomFichier", TypeArgument::Texte},
                            {"ouvrirApres", TypeArgument::Booleen},
                            {"port", TypeArgument::Entier, 0, 65535}},
                           [this](const json& args) -> Resultat<json> {
                               ++appels;
                               return json(args["nomFichier"].get<std::string>());
                           }});
        table.enregistrer({"sans_argument", {}, [this](const json&) -> Resultat<json> {
                               ++appels;
                               return json(nullptr);
                           }});
        table.enregistrer({"refuse_toujours", {}, [](const json&) -> Resultat<json> {
                               return refuser("Écriture fichier impossible : disque plein");
                           }});
        table.enregistrer({"leve_exception", {}, [](const json&) -> Resultat<json> {
                               throw std::runtime_error("panne inattendue");
                           }});
    }
};

TEST(TableCommandes, RefusAvantToutCorpsDeCommande) {
    struct Cas {
        const char* nom;
        // A braced list of pairs that start with a string becomes a JSON object, so the cases can
        // be written without parsing text; the array case has to be spelled json::array().
        json args;
        const char* message;
    };
    const Cas cas[] = {
        {"commande_absente", json::object(), "Commande inconnue : « commande_absente »."},
        {"demarrer_serveur_wifi", json::object(), "Commande inconnue : « demarrer_serveur_wifi »."},
        {"enregistrer_essai", json::array(),
         "Commande « enregistrer_essai » : les arguments doivent former un objet JSON."},
        {"enregistrer_essai",
         {{"ouvrirApres", true}, {"port", 1}},
         "Commande « enregistrer_essai » : argument « nomFichier » manquant."},
        {"enregistrer_essai",
         {{"nomFichier", 12}, {"ouvrirApres", true}, {"port", 1}},
         "Commande « enregistrer_essai » : l'argument « nomFichier » doit être un texte."},
        {"enregistrer_essai",
         {{"nomFichier", "a"}, {"ouvrirApres", "oui"}, {"port", 1}},
         "Commande « enregistrer_essai » : l'argument « ouvrirApres » doit être un booléen."},
        {"enregistrer_essai",
         {{"nomFichier", "a"}, {"ouvrirApres", true}, {"port", 65536}},
         "Commande « enregistrer_essai » : l'argument « port » doit être un entier de 0 à 65535."},
        {"enregistrer_essai",
         {{"nomFichier", "a"}, {"ouvrirApres", true}, {"port", -1}},
         "Commande « enregistrer_essai » : l'argument « port » doit être un entier de 0 à 65535."},
        {"enregistrer_essai",
         {{"nomFichier", "a"}, {"ouvrirApres", true}, {"port", 80.5}},
         "Commande « enregistrer_essai » : l'argument « port » doit être un entier de 0 à 65535."},
    };
    for (const auto& c : cas) {
        // A new table for each case keeps the count at zero for that case alone.
        TableEssai essai;
        const auto resultat = essai.table.appeler(c.nom, c.args);
        ASSERT_FALSE(resultat) << c.nom << " " << c.args;
        EXPECT_EQ(resultat.message(), c.message);
        EXPECT_EQ(essai.appels, 0);
    }
}

TEST(TableCommandes, ArgumentsConformesAtteignentLeCorps) {
    TableEssai essai;
    const auto resultat =
        essai.table.appeler("enregistrer_essai", {{"nomFichier", "a.pdf"}, {"ouvrirApres", false}, {"port", 47820}});
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat.valeur(), json("a.pdf"));
    EXPECT_EQ(essai.appels, 1);
    // An argument that the command did not declare does not block the call.
    EXPECT_EQ(essai.table.appeler("sans_argument", {{"inattendu", 1}}).valeur(), json(nullptr));
}

TEST(TableCommandes, RefusEtExceptionsDuCorpsDeviennentUnePhrase) {
    TableEssai essai;
    // A refusal returned by the body passes through word for word, whereas an exception is wrapped
    // in a sentence naming the command.
    EXPECT_EQ(essai.table.appeler("refuse_toujours", json::object()).message(),
              "Écriture fichier impossible : disque plein");
    EXPECT_EQ(essai.table.appeler("leve_exception", json::object()).message(),
              "Commande « leve_exception » interrompue : panne inattendue");
}

TEST(TableCommandes, MessagesDeLaPage) {
    TableEssai essai;
    EXPECT_EQ(traiterMessagePage(essai.table, R"({"commande":"sans_argument","args":{}})").valeur(), json(nullptr));
    // Missing "args" counts as an empty object, so a command without arguments can be sent by name
    // only.
    EXPECT_EQ(traiterMessagePage(essai.table, R"({"commande":"sans_argument"})").valeur(), json(nullptr));
    // Broken JSON and valid JSON without a textual command name share one message: "[]" has no
    // fields, and 3 is not a text.
    for (const char* illisible : {"", "[]", "{\"args\":{}}", "{\"commande\":3}", "{pas du json"})
        EXPECT_EQ(traiterMessagePage(essai.table, illisible).message(),
                  "Message de la page illisible : nom de commande attendu.")
            << illisible;
    EXPECT_EQ(traiterMessagePage(essai.table, R"({"commande":"inconnue","args":{}})").message(),
              "Commande inconnue : « inconnue ».");
}

TEST(TableCommandes, UnNomNeSEnregistreQuUneFois) {
    TableEssai essai;
    // The null body is never called: registering a name already taken must throw, not replace the
    // first command.
    EXPECT_THROW(essai.table.enregistrer({"sans_argument", {}, nullptr}), std::logic_error);
}

}  // namespace
}  // namespace korvel
