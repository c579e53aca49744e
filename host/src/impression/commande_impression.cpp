/*
 * Turns two page commands into one kind of print request and hands it to an `Imprimeur`. Each
 * command has its own reader, which checks the arguments and either refuses with a sentence for
 * the user or fills a `DemandeImpression`; `corpsImpression` wraps that reader so both share the
 * same way to the printer and back. The request carries the HTML as received, and `pageSansReseau`
 * adds the network rule as a separate step.
 */
#include "impression/commande_impression.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "commun/texte_utf8.hpp"
#include "fichiers/base64_souple.hpp"

namespace korvel {

using nlohmann::json;

namespace {

constexpr const char* kRegleSansReseau =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
    "style-src 'unsafe-inline'; font-src data:\">";

// Just after the opening tag of the head, or after the doctype when the head is implicit: a rule
// placed before the doctype would turn the page into quirks mode.
std::size_t positionRegle(const std::string& html) {
    // Only the first 4096 bytes are searched. Offsets found in the lowercase copy are applied to
    // the original, so lowercasing must keep every byte in its place.
    const std::string minuscules = enMinusculesAscii(html.substr(0, std::min<std::size_t>(html.size(), 4096)));
    // Two full spellings rather than a bare `<head`, which would also match `<header>`.
    for (const char* ouverture : {"<head>", "<head "}) {
        const auto debut = minuscules.find(ouverture);
        if (debut == std::string::npos) continue;
        const auto fin = minuscules.find('>', debut);
        if (fin != std::string::npos) return fin + 1;
    }
    // `<!DOCTYPE html><p>` has its first `>` at offset 14, so the rule goes in at 15.
    if (minuscules.starts_with("<!doctype")) {
        const auto fin = minuscules.find('>');
        if (fin != std::string::npos) return fin + 1;
    }
    return 0;
}

constexpr std::string_view kDebutPdf = "%PDF-";
constexpr const char* kTitrePdfParDefaut = "Document";
// A print queue shows a line, not a paragraph.
constexpr std::size_t kTitrePdfMax = 200;

Resultat<OrientationPage> lireOrientation(const json& args) {
    const auto& orientation = args["orientation"].get_ref<const std::string&>();
    if (orientation == "portrait") return OrientationPage::Portrait;
    if (orientation == "paysage") return OrientationPage::Paysage;
    return refuser("Impression impossible : orientation « " + orientation +
                   " » inconnue (« portrait » ou « paysage » attendu).");
}

}  // namespace

std::vector<int> pagesDesPlages(const std::vector<PlagePages>& plages, int nombrePages) {
    std::vector<int> pages;
    for (const auto& plage : plages) {
        // With 5 pages, the ranges 3 to 5 and 0 to 1 give 3, 4, 0, 1. Overlapping ranges repeat a
        // page, a reversed range adds none, and a document of 0 pages gives an empty list.
        for (int page = std::max(plage.debut, 0); page <= std::min(plage.fin, nombrePages - 1); ++page)
            pages.push_back(page);
    }
    return pages;
}

Resultat<DemandeImpression> lireDemandeImpression(const json& args) {
    // `get_ref` throws on a value that is not a string, and `[]` on a const object cannot add a
    // missing key, so both arguments must be present as text before this runs; the registration
    // below declares them that way.
    const auto& html = args["html"].get_ref<const std::string&>();
    auto orientation = lireOrientation(args);
    if (!orientation) return refuser(orientation.message());
    if (html.empty()) return refuser("Impression impossible : la page à imprimer est vide.");
    if (html.size() > kTaillePageImpressionMax)
        return refuser("Impression impossible : la page à imprimer est trop lourde.");
    return DemandeImpression{FormatImpression::Page, html, orientation.valeur(), {}};
}

Resultat<DemandeImpression> lireDemandePdf(const json& args) {
    const auto& base64 = args["contenuBase64"].get_ref<const std::string&>();
    auto orientation = lireOrientation(args);
    if (!orientation) return refuser(orientation.message());
    // The limit applies to the Base64 text, before decoding spends memory on it: 64 MiB of text is
    // about 48 MiB of PDF.
    if (base64.size() > kTaillePageImpressionMax)
        return refuser("Impression impossible : le document à imprimer est trop lourd.");
    auto octets = decoderBase64Souple(base64);
    if (!octets) return refuser("Impression impossible : " + octets.message() + ".");
    if (!octets.valeur().starts_with(kDebutPdf))
        return refuser("Impression impossible : le document à imprimer n'est pas un PDF.");
    // Trimmed and repaired before the cut, so the limit of 200 counts the text that is kept; a
    // title that trimming leaves empty becomes `Document`.
    const auto titre = premiersCaracteres(
        remplacerUtf8Invalide(rognerEspaces(args["titre"].get_ref<const std::string&>())), kTitrePdfMax);
    return DemandeImpression{FormatImpression::Pdf, std::move(octets).valeur(), orientation.valeur(),
                             titre.empty() ? kTitrePdfParDefaut : titre};
}

std::string pageSansReseau(const std::string& html) {
    std::string page = html;
    page.insert(positionRegle(html), kRegleSansReseau);
    return page;
}

std::string texteIssue(IssueImpression issue) {
    return issue == IssueImpression::Annulee ? "annule" : "imprime";
}

namespace {

// Both commands read their call their own way, then print and answer alike.
CorpsDiffere corpsImpression(Resultat<DemandeImpression> (*lire)(const json&), Imprimeur imprimeur) {
    return [lire, imprimeur = std::move(imprimeur)](const json& args, ReponseDifferee repondre) {
        auto demande = lire(args);
        if (!demande) return repondre(refuser(demande.message()));
        // `repondre` moves into the callback because the printer may finish after this body has
        // returned; the refusal above has to use it before that.
        imprimeur(std::move(demande).valeur(), [repondre = std::move(repondre)](Resultat<IssueImpression> issue) {
            if (!issue) return repondre(refuser(issue.message()));
            repondre(json(texteIssue(issue.valeur())));
        });
    };
}

}  // namespace

void enregistrerCommandeImpression(TableCommandes& table, Imprimeur imprimeur) {
    table.enregistrer(commandeDifferee("imprimer_page",
                                       {{"html", TypeArgument::Texte}, {"orientation", TypeArgument::Texte}},
                                       corpsImpression(lireDemandeImpression, imprimeur)));
    // This last use moves the printer, so the registration that copies it has to come first.
    table.enregistrer(commandeDifferee(
        "imprimer_pdf",
        {{"contenuBase64", TypeArgument::Texte}, {"orientation", TypeArgument::Texte}, {"titre", TypeArgument::Texte}},
        corpsImpression(lireDemandePdf, std::move(imprimeur))));
}

std::optional<ImpressionEssai> impressionEssai(const LectureEnvironnement& env) {
    const auto chemin = env(kVariableEssaiImpression);
    // A relative path counts as no test printer at all, and only the exact value `1` turns on the
    // second setting.
    if (!chemin || !cheminUtf8(*chemin).is_absolute()) return std::nullopt;
    return ImpressionEssai{cheminUtf8(*chemin), env(kVariableEssaiPdfDessine) == "1"};
}

}  // namespace korvel
