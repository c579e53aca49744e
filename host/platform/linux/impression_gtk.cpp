#include "impression_gtk.hpp"

#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "fichiers/enregistrement_local.hpp"
#include "impression_pdf_gtk.hpp"

namespace korvel {

namespace {

// A self-contained page lays out in well under a second; past this the view is given up.
constexpr guint kDelaiChargementS = 20;
constexpr double kMargePortraitMm = 12;
constexpr double kMargePaysageMm = 10;
constexpr const char* kNomImpressionFichier = "impression.pdf";

// One print run. It owns the hidden view until the print has finished or failed, then frees
// everything from a later turn of the loop: the signal that ends it still runs on that view.
struct Travail {
    DemandeImpression demande;
    FinImpression fin;
    GtkWindow* parent = nullptr;
    std::optional<ImpressionEssai> essai;
    // Holds the view as its child, so destroying this window releases vue too.
    GtkWidget* horsEcran = nullptr;
    WebKitWebView* vue = nullptr;
    WebKitPrintOperation* operation = nullptr;
    // 0 while no timer is pending. The id has to be cleared whenever the source goes, or a later
    // g_source_remove would look for a source that no longer exists.
    guint minuterie = 0;
    bool termine = false;
};

// "essai.pdf" gives "essai.pdf.partiel": the same directory, so the final rename stays on one file
// system.
std::string fichierPartiel(const std::filesystem::path& final) {
    return final.string() + ".partiel";
}

void liberer(Travail* travail) {
    if (travail->operation) g_signal_handlers_disconnect_by_data(travail->operation, travail);
    g_clear_object(&travail->operation);
    if (travail->vue) g_signal_handlers_disconnect_by_data(travail->vue, travail);
    if (travail->horsEcran) gtk_widget_destroy(travail->horsEcran);
    delete travail;
}

// Single way out of a run. The first outcome wins and later ones are ignored, so fin is called
// once.
void terminer(Travail* travail, Resultat<IssueImpression> issue) {
    if (travail->termine) return;
    travail->termine = true;
    if (travail->minuterie) g_source_remove(std::exchange(travail->minuterie, 0));
    g_idle_add(
        [](gpointer donnees) -> gboolean {
            liberer(static_cast<Travail*>(donnees));
            return G_SOURCE_REMOVE;
        },
        travail);
    // fin is moved out and the job is not touched afterwards: if the callback runs the loop
    // itself, the release queued above may free the job before it returns.
    std::exchange(travail->fin, nullptr)(std::move(issue));
}

std::string messageEchec(const GError* erreur) {
    if (erreur && erreur->domain == WEBKIT_PRINT_ERROR) {
        if (erreur->code == WEBKIT_PRINT_ERROR_PRINTER_NOT_FOUND)
            return "Impression impossible : l'imprimante choisie est introuvable.";
        if (erreur->code == WEBKIT_PRINT_ERROR_INVALID_PAGE_RANGE) return kMessagePagesHorsDocument;
    }
    return std::string("Impression impossible : ") + (erreur ? erreur->message : "erreur inconnue") + ".";
}

// A new reference, the caller's.
GtkPageSetup* miseEnPageA4(OrientationPage orientation) {
    GtkPageSetup* mise = gtk_page_setup_new();
    g_autoptr(GtkPaperSize) a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size(mise, a4);
    gtk_page_setup_set_orientation(
        mise, orientation == OrientationPage::Paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
    // WebKit takes the margins from here, not from the page's @page rule: these are the ones the
    // interface's printable pages ask for.
    const double marge = orientation == OrientationPage::Paysage ? kMargePaysageMm : kMargePortraitMm;
    for (auto* fixer : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin, gtk_page_setup_set_left_margin,
                        gtk_page_setup_set_right_margin})
        fixer(mise, marge, GTK_UNIT_MM);
    return mise;
}

void operationEchouee(WebKitPrintOperation*, GError* erreur, gpointer donnees) {
    const std::string message = messageEchec(erreur);
    std::fprintf(stderr, "%s\n", message.c_str());
    terminer(static_cast<Travail*>(donnees), refuser(message));
}

// A test waits for the final name: the file is whole once it appears there.
void imprimee(Travail* travail) {
    if (travail->essai) {
        std::error_code erreur;
        std::filesystem::rename(fichierPartiel(travail->essai->fichier), travail->essai->fichier, erreur);
        if (erreur) return terminer(travail, refuser("Impression impossible : fichier de sortie non écrit."));
    }
    terminer(travail, IssueImpression::Imprimee);
}

// Also emitted after "failed", which has already answered by then.
void operationTerminee(WebKitPrintOperation*, gpointer donnees) {
    auto* travail = static_cast<Travail*>(donnees);
    if (!travail->termine) imprimee(travail);
}

void envoyerPdfDuTravail(Travail* travail, GtkPrinter* imprimante, GtkPrintSettings* reglages,
                         GtkPageSetup* miseEnPage) {
    const auto envoi =
        travail->essai && travail->essai->pdfDessine ? EnvoiPdf::ToujoursDessine : EnvoiPdf::SiLImprimanteLeLit;
    envoyerPdf(imprimante, reglages, miseEnPage, travail->demande, envoi, [travail](Resultat<IssueImpression> issue) {
        if (issue && issue.valeur() == IssueImpression::Imprimee) return imprimee(travail);
        terminer(travail, std::move(issue));
    });
}

void lancerOperation(Travail* travail, GtkPrintSettings* reglages) {
    g_autoptr(GtkPageSetup) mise = miseEnPageA4(travail->demande.orientation);
    travail->operation = webkit_print_operation_new(travail->vue);
    webkit_print_operation_set_print_settings(travail->operation, reglages);
    webkit_print_operation_set_page_setup(travail->operation, mise);
    g_signal_connect(travail->operation, "failed", G_CALLBACK(operationEchouee), travail);
    g_signal_connect(travail->operation, "finished", G_CALLBACK(operationTerminee), travail);
    webkit_print_operation_print(travail->operation);
}

void reponseDialogue(GtkDialog* dialogue, gint reponse, gpointer donnees) {
    auto* travail = static_cast<Travail*>(donnees);
    if (reponse == GTK_RESPONSE_OK) {
        auto* dialogueUnix = GTK_PRINT_UNIX_DIALOG(dialogue);
        g_autoptr(GtkPrintSettings) reglages = gtk_print_unix_dialog_get_settings(dialogueUnix);
        GtkPrinter* imprimante = gtk_print_unix_dialog_get_selected_printer(dialogueUnix);
        if (travail->demande.format == FormatImpression::Pdf && !imprimante) {
            terminer(travail, refuser("Impression impossible : aucune imprimante choisie."));
        } else if (travail->demande.format == FormatImpression::Pdf) {
            envoyerPdfDuTravail(travail, imprimante, reglages, gtk_print_unix_dialog_get_page_setup(dialogueUnix));
        } else {
            lancerOperation(travail, reglages);
        }
    } else {
        terminer(travail, IssueImpression::Annulee);
    }
    gtk_widget_destroy(GTK_WIDGET(dialogue));
}

// A new reference, the caller's.
GtkPrintSettings* reglagesA4(OrientationPage orientation) {
    GtkPrintSettings* reglages = gtk_print_settings_new();
    g_autoptr(GtkPaperSize) a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_print_settings_set_paper_size(reglages, a4);
    gtk_print_settings_set_orientation(reglages, orientation == OrientationPage::Paysage
                                                     ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                     : GTK_PAGE_ORIENTATION_PORTRAIT);
    return reglages;
}

// The system's dialog only chooses the printer and its options: WebKit's own dialog would print
// a landscape sheet blank. With no printer installed it still offers "Print to File".
void demanderImprimante(Travail* travail) {
    GtkWidget* dialogue = gtk_print_unix_dialog_new("Imprimer", travail->parent);
    auto* dialogueUnix = GTK_PRINT_UNIX_DIALOG(dialogue);
    g_autoptr(GtkPrintSettings) reglages = reglagesA4(travail->demande.orientation);
    g_autoptr(GtkPageSetup) mise = miseEnPageA4(travail->demande.orientation);
    // "Print to File" offers the user's documents, where the program saves its PDFs, rather than
    // the folder the program happened to start in.
    const auto documents = dossierCibleEnregistrement(lireEnvironnementProcessus, dossierDocumentsSysteme);
    std::error_code erreur;
    if (std::filesystem::is_directory(documents, erreur)) {
        g_autofree gchar* uri = g_filename_to_uri((documents / kNomImpressionFichier).c_str(), nullptr, nullptr);
        if (uri) gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    }
    gtk_print_unix_dialog_set_settings(dialogueUnix, reglages);
    gtk_print_unix_dialog_set_page_setup(dialogueUnix, mise);
    // A PDF goes to the printer as it is: only a printer's own copies and ranges apply to it, and
    // "Print to File" may only write it as a PDF.
    const bool pdf = travail->demande.format == FormatImpression::Pdf;
    gtk_print_unix_dialog_set_manual_capabilities(
        dialogueUnix,
        pdf ? GTK_PRINT_CAPABILITY_GENERATE_PDF
            : static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_COPIES |
                                                GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_PAGE_SET));
    gtk_window_set_modal(GTK_WINDOW(dialogue), TRUE);
    g_signal_connect(dialogue, "response", G_CALLBACK(reponseDialogue), travail);
    gtk_widget_show(dialogue);
}

// A new reference, the caller's.
GtkPrintSettings* reglagesEssai(Travail* travail) {
    GtkPrintSettings* reglages = reglagesA4(travail->demande.orientation);
    g_autofree gchar* uri = g_filename_to_uri(fichierPartiel(travail->essai->fichier).c_str(), nullptr, nullptr);
    gtk_print_settings_set_printer(reglages, "Print to File");
    gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    return reglages;
}

void imprimerVersFichierEssai(Travail* travail) {
    g_autoptr(GtkPrintSettings) reglages = reglagesEssai(travail);
    lancerOperation(travail, reglages);
}

// The printer to file, the one printer every machine has: the first printer that is no device.
gboolean retenirImprimanteFichier(GtkPrinter* imprimante, gpointer donnees) {
    if (!gtk_printer_is_virtual(imprimante)) return FALSE;
    *static_cast<GtkPrinter**>(donnees) = GTK_PRINTER(g_object_ref(imprimante));
    return TRUE;
}

void imprimerPdfVersFichierEssai(Travail* travail) {
    GtkPrinter* trouvee = nullptr;
    gtk_enumerate_printers(retenirImprimanteFichier, &trouvee, nullptr, TRUE);
    g_autoptr(GtkPrinter) imprimante = trouvee;
    if (!imprimante) return terminer(travail, refuser("Impression impossible : aucune imprimante vers un fichier."));
    g_autoptr(GtkPrintSettings) reglages = reglagesEssai(travail);
    g_autoptr(GtkPageSetup) mise = miseEnPageA4(travail->demande.orientation);
    envoyerPdfDuTravail(travail, imprimante, reglages, mise);
}

void chargementEchoue(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer donnees) {
    terminer(static_cast<Travail*>(donnees),
             refuser("Impression impossible : la page à imprimer n'a pas pu être préparée."));
}

// Also emitted after "load-failed", which has already answered by then.
void chargementChange(WebKitWebView*, WebKitLoadEvent evenement, gpointer donnees) {
    auto* travail = static_cast<Travail*>(donnees);
    if (evenement != WEBKIT_LOAD_FINISHED || travail->termine) return;
    // From here the user may take minutes to choose a printer.
    if (travail->minuterie) g_source_remove(std::exchange(travail->minuterie, 0));
    if (travail->essai) {
        imprimerVersFichierEssai(travail);
    } else {
        demanderImprimante(travail);
    }
}

gboolean chargementTropLong(gpointer donnees) {
    auto* travail = static_cast<Travail*>(donnees);
    // Returning G_SOURCE_REMOVE already ends this source, so the id is cleared first to stop
    // terminer from removing it a second time.
    travail->minuterie = 0;
    terminer(travail, refuser("Impression impossible : la page à imprimer ne s'est pas chargée à temps."));
    return G_SOURCE_REMOVE;
}

// The page is only laid out and printed there: no script runs and it talks to no bridge.
void chargerPage(Travail* travail, WebKitWebView* vuePrincipale) {
    g_autoptr(WebKitSettings) reglages = webkit_settings_new();
    webkit_settings_set_enable_javascript(reglages, FALSE);
    webkit_settings_set_hardware_acceleration_policy(reglages, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    travail->vue =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webkit_web_view_get_context(vuePrincipale),
                                     "settings", reglages, nullptr));
    // Never on screen; the view still needs a realized window to lay the page out.
    travail->horsEcran = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(travail->horsEcran), GTK_WIDGET(travail->vue));
    gtk_widget_show_all(travail->horsEcran);
    g_signal_connect(travail->vue, "load-failed", G_CALLBACK(chargementEchoue), travail);
    g_signal_connect(travail->vue, "load-changed", G_CALLBACK(chargementChange), travail);
    travail->minuterie = g_timeout_add_seconds(kDelaiChargementS, chargementTropLong, travail);
    webkit_web_view_load_html(travail->vue, pageSansReseau(travail->demande.contenu).c_str(), "about:blank");
}

}  // namespace

Imprimeur creerImprimeurGtk(std::function<WebKitWebView*()> vuePrincipale, std::optional<ImpressionEssai> essai) {
    return [vuePrincipale = std::move(vuePrincipale), essai = std::move(essai)](DemandeImpression demande,
                                                                                FinImpression fin) {
        WebKitWebView* vue = vuePrincipale();
        if (!vue) return fin(refuser("Impression impossible : la fenêtre du programme n'est pas ouverte."));
        auto* travail = new Travail{std::move(demande), std::move(fin), nullptr, essai};
        GtkWidget* fenetre = gtk_widget_get_toplevel(GTK_WIDGET(vue));
        if (GTK_IS_WINDOW(fenetre)) travail->parent = GTK_WINDOW(fenetre);
        // A PDF is already laid out: it goes to the printer as it is.
        if (travail->demande.format == FormatImpression::Page) return chargerPage(travail, vue);
        if (travail->essai) return imprimerPdfVersFichierEssai(travail);
        demanderImprimante(travail);
    };
}

}  // namespace korvel
