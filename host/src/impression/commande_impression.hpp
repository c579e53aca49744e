#pragma once
// `imprimer_page` {html, orientation: "portrait" | "paysage"}: prints a self-contained page the
// interface built, on A4 in the orientation of its document.
// `imprimer_pdf` {contenuBase64, orientation, titre}: prints a PDF the interface wrote, page for
// page: a long list goes this way once the interface has written it with its own progress, which
// the print engine never tells of a printable page.
// The platform's printer does the work; this part checks the calls, keeps the page off the network
// and says what the page is answered.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commun/resultat.hpp"
#include "pont/table_commandes.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

enum class OrientationPage { Portrait, Paysage };

enum class FormatImpression { Page, Pdf };

struct DemandeImpression {
    FormatImpression format = FormatImpression::Page;
    // The HTML page, or the PDF's bytes.
    std::string contenu;
    OrientationPage orientation = OrientationPage::Portrait;
    // The name the print queue shows for a PDF; a page carries its own.
    std::string titre;
};

// Cancelling the dialog is the user's choice, not a failure.
enum class IssueImpression { Imprimee, Annulee };

using FinImpression = std::function<void(Resultat<IssueImpression>)>;
// Called on the window's thread; calls `fin` once, from a later turn of the loop or at once.
using Imprimeur = std::function<void(DemandeImpression demande, FinImpression fin)>;

// A page of several hundred rows with its images stays far below; beyond, a call is a mistake.
inline constexpr std::size_t kTaillePageImpressionMax = 64u * 1024u * 1024u;

// Only when a test driver starts the program ("--automation"): every print goes, without a
// dialog, to the PDF file the first variable names (an absolute path); with the second set to "1"
// that test printer counts as one that cannot read PDF, so a PDF's pages are drawn one by one as
// for such a printer. A normal start never reads them.
inline constexpr const char* kVariableEssaiImpression = "KORVEL_ESSAI_IMPRESSION";
inline constexpr const char* kVariableEssaiPdfDessine = "KORVEL_ESSAI_IMPRESSION_PDF_DESSINE";

struct ImpressionEssai {
    std::filesystem::path fichier;
    bool pdfDessine = false;
};

// Pages the user asked for in the print dialog, counted from 0, both ends included.
struct PlagePages {
    int debut = 0;
    int fin = 0;
};

inline constexpr const char* kMessagePagesHorsDocument =
    "Impression impossible : les pages demandées ne sont pas dans le document.";

// The pages of a document of `nombrePages` that the ranges name, in the order they name them;
// those past the document's end are left out.
std::vector<int> pagesDesPlages(const std::vector<PlagePages>& plages, int nombrePages);

Resultat<DemandeImpression> lireDemandeImpression(const nlohmann::json& args);
Resultat<DemandeImpression> lireDemandePdf(const nlohmann::json& args);

// The page may only use what it carries: its styles and its data: images. The rule goes in its
// head so that an address slipped into the document can reach nothing.
std::string pageSansReseau(const std::string& html);

// "imprime" or "annule".
std::string texteIssue(IssueImpression issue);

void enregistrerCommandeImpression(TableCommandes& table, Imprimeur imprimeur);

std::optional<ImpressionEssai> impressionEssai(const LectureEnvironnement& env);

}  // namespace korvel
