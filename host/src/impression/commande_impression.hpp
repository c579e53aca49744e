#pragma once
// `imprimer_page` {html, orientation: "portrait" | "paysage"}: prints a self-contained page the
// interface built, on A4 in the orientation of its document. The platform's printer does the work;
// this part checks the call, keeps the page off the network and says what the page is answered.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "commun/resultat.hpp"
#include "pont/table_commandes.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

enum class OrientationPage { Portrait, Paysage };

struct DemandeImpression {
    std::string html;
    OrientationPage orientation = OrientationPage::Portrait;
};

// Cancelling the dialog is the user's choice, not a failure.
enum class IssueImpression { Imprimee, Annulee };

using FinImpression = std::function<void(Resultat<IssueImpression>)>;
// Called on the window's thread; calls `fin` once, from a later turn of the loop or at once.
using Imprimeur = std::function<void(DemandeImpression demande, FinImpression fin)>;

// A page of several hundred rows with its images stays far below; beyond, a call is a mistake.
inline constexpr std::size_t kTaillePageImpressionMax = 64u * 1024u * 1024u;

// Only when a test driver starts the program ("--automation"): every print goes, without a
// dialog, to the PDF file this variable names (an absolute path). A normal start never reads it.
inline constexpr const char* kVariableEssaiImpression = "KORVEL_ESSAI_IMPRESSION";

Resultat<DemandeImpression> lireDemandeImpression(const nlohmann::json& args);

// The page may only use what it carries: its styles and its data: images. The rule goes in its
// head so that an address slipped into the document can reach nothing.
std::string pageSansReseau(const std::string& html);

// "imprime" or "annule".
std::string texteIssue(IssueImpression issue);

void enregistrerCommandeImpression(TableCommandes& table, Imprimeur imprimeur);

std::optional<std::filesystem::path> fichierImpressionEssai(const LectureEnvironnement& env);

}  // namespace korvel
