#include "impression/commande_impression.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "commun/texte_utf8.hpp"

namespace korvel {

using nlohmann::json;

namespace {

constexpr const char* kRegleSansReseau =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
    "style-src 'unsafe-inline'; font-src data:\">";

// Just after the opening tag of the head, or after the doctype when the head is implicit: a rule
// placed before the doctype would turn the page into quirks mode.
std::size_t positionRegle(const std::string& html) {
    const std::string minuscules = enMinusculesAscii(html.substr(0, std::min<std::size_t>(html.size(), 4096)));
    for (const char* ouverture : {"<head>", "<head "}) {
        const auto debut = minuscules.find(ouverture);
        if (debut == std::string::npos) continue;
        const auto fin = minuscules.find('>', debut);
        if (fin != std::string::npos) return fin + 1;
    }
    if (minuscules.starts_with("<!doctype")) {
        const auto fin = minuscules.find('>');
        if (fin != std::string::npos) return fin + 1;
    }
    return 0;
}

}  // namespace

Resultat<DemandeImpression> lireDemandeImpression(const json& args) {
    const auto& html = args["html"].get_ref<const std::string&>();
    const auto& orientation = args["orientation"].get_ref<const std::string&>();
    DemandeImpression demande;
    if (orientation == "portrait") {
        demande.orientation = OrientationPage::Portrait;
    } else if (orientation == "paysage") {
        demande.orientation = OrientationPage::Paysage;
    } else {
        return refuser("Impression impossible : orientation « " + orientation +
                       " » inconnue (« portrait » ou « paysage » attendu).");
    }
    if (html.empty()) return refuser("Impression impossible : la page à imprimer est vide.");
    if (html.size() > kTaillePageImpressionMax)
        return refuser("Impression impossible : la page à imprimer est trop lourde.");
    demande.html = html;
    return demande;
}

std::string pageSansReseau(const std::string& html) {
    std::string page = html;
    page.insert(positionRegle(html), kRegleSansReseau);
    return page;
}

std::string texteIssue(IssueImpression issue) {
    return issue == IssueImpression::Annulee ? "annule" : "imprime";
}

void enregistrerCommandeImpression(TableCommandes& table, Imprimeur imprimeur) {
    table.enregistrer(commandeDifferee(
        "imprimer_page", {{"html", TypeArgument::Texte}, {"orientation", TypeArgument::Texte}},
        [imprimeur = std::move(imprimeur)](const json& args, ReponseDifferee repondre) {
            auto demande = lireDemandeImpression(args);
            if (!demande) return repondre(refuser(demande.message()));
            imprimeur(std::move(demande).valeur(), [repondre = std::move(repondre)](Resultat<IssueImpression> issue) {
                if (!issue) return repondre(refuser(issue.message()));
                repondre(json(texteIssue(issue.valeur())));
            });
        }));
}

std::optional<std::filesystem::path> fichierImpressionEssai(const LectureEnvironnement& env) {
    const auto chemin = env(kVariableEssaiImpression);
    if (!chemin || !cheminUtf8(*chemin).is_absolute()) return std::nullopt;
    return cheminUtf8(*chemin);
}

}  // namespace korvel
