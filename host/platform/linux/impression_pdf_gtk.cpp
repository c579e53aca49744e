#include "impression_pdf_gtk.hpp"

#include <poppler.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "commun/erreur_systeme.hpp"

namespace korvel {

namespace {

std::string messageImpossible(const GError* erreur) {
    return std::string("Impression impossible : ") + (erreur ? erreur->message : "erreur inconnue") + ".";
}

// The document could not be handed to the print system at all.
std::string messageSysteme(const char* appel, int numero) {
    return avecTexteSysteme("Impression impossible, document non transmis :", erreurPosix(appel, numero).texte());
}

// Answers from a later turn of the loop: a print system may call back inside the call that sent.
void repondrePlusTard(FinImpression fin, Resultat<IssueImpression> issue) {
    struct Reponse {
        FinImpression fin;
        Resultat<IssueImpression> issue;
    };
    g_idle_add(
        [](gpointer donnees) -> gboolean {
            auto* reponse = static_cast<Reponse*>(donnees);
            reponse->fin(std::move(reponse->issue));
            delete reponse;
            return G_SOURCE_REMOVE;
        },
        new Reponse{std::move(fin), std::move(issue)});
}

// ---- The PDF itself, for a printer that reads it.

struct EnvoiDocument {
    GtkPrintJob* travail = nullptr;
    int descripteur = -1;
    FinImpression fin;
};

// The document stays in memory, as every PDF of the application until the user saves one.
Resultat<int> documentEnMemoire(const std::string& octets) {
    const int descripteur = memfd_create("korvel-impression", MFD_CLOEXEC);
    if (descripteur < 0) return refuser(messageSysteme("memfd_create", errno));
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const auto n = write(descripteur, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int code = errno;
            close(descripteur);
            return refuser(messageSysteme("write", code));
        }
        ecrits += static_cast<std::size_t>(n);
    }
    if (lseek(descripteur, 0, SEEK_SET) != 0) {
        const int code = errno;
        close(descripteur);
        return refuser(messageSysteme("lseek", code));
    }
    return descripteur;
}

void documentEnvoye(GtkPrintJob*, gpointer donnees, const GError* erreur) {
    auto* envoi = static_cast<EnvoiDocument*>(donnees);
    repondrePlusTard(std::exchange(envoi->fin, nullptr),
                     erreur ? Resultat<IssueImpression>(refuser(messageImpossible(erreur)))
                            : Resultat<IssueImpression>(IssueImpression::Imprimee));
}

// The job reads from the descriptor until the end; it never closes it.
void libererEnvoiDocument(gpointer donnees) {
    auto* envoi = static_cast<EnvoiDocument*>(donnees);
    g_idle_add(
        [](gpointer d) -> gboolean {
            auto* e = static_cast<EnvoiDocument*>(d);
            g_clear_object(&e->travail);
            if (e->descripteur >= 0) close(e->descripteur);
            delete e;
            return G_SOURCE_REMOVE;
        },
        envoi);
}

void envoyerDocument(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage,
                     const DemandeImpression& demande, FinImpression fin) {
    auto descripteur = documentEnMemoire(demande.contenu);
    if (!descripteur) return repondrePlusTard(std::move(fin), refuser(descripteur.message()));
    auto* envoi = new EnvoiDocument{gtk_print_job_new(demande.titre.c_str(), imprimante, reglages, miseEnPage),
                                    descripteur.valeur(), std::move(fin)};
    g_autoptr(GError) erreur = nullptr;
    if (!gtk_print_job_set_source_fd(envoi->travail, envoi->descripteur, &erreur)) {
        repondrePlusTard(std::exchange(envoi->fin, nullptr), refuser(messageImpossible(erreur)));
        return libererEnvoiDocument(envoi);
    }
    gtk_print_job_send(envoi->travail, documentEnvoye, envoi, libererEnvoiDocument);
}

// ---- Each page drawn from the PDF, for a printer that does not read it.

struct EnvoiDessine {
    PopplerDocument* document = nullptr;
    GtkPrintOperation* operation = nullptr;
    FinImpression fin;
};

void libererEnvoiDessine(EnvoiDessine* envoi) {
    g_signal_handlers_disconnect_by_data(envoi->operation, envoi);
    g_clear_object(&envoi->operation);
    g_clear_object(&envoi->document);
    delete envoi;
}

// Every PDF page fills its sheet: both are A4 in the same orientation, the print system's
// margins are the PDF's own.
void dessinerPage(GtkPrintOperation*, GtkPrintContext* contexte, gint numero, gpointer donnees) {
    auto* envoi = static_cast<EnvoiDessine*>(donnees);
    PopplerPage* page = poppler_document_get_page(envoi->document, numero);
    if (!page) return;
    double largeur = 0;
    double hauteur = 0;
    poppler_page_get_size(page, &largeur, &hauteur);
    if (largeur > 0 && hauteur > 0) {
        cairo_t* dessin = gtk_print_context_get_cairo_context(contexte);
        const double echelle =
            std::min(gtk_print_context_get_width(contexte) / largeur, gtk_print_context_get_height(contexte) / hauteur);
        cairo_save(dessin);
        cairo_scale(dessin, echelle, echelle);
        poppler_page_render_for_printing(page, dessin);
        cairo_restore(dessin);
    }
    g_object_unref(page);
}

void repondreUneFois(EnvoiDessine& envoi, Resultat<IssueImpression> issue) {
    if (envoi.fin) repondrePlusTard(std::exchange(envoi.fin, nullptr), std::move(issue));
}

void operationFinie(GtkPrintOperation* operation, GtkPrintOperationResult resultat, gpointer donnees) {
    auto* envoi = static_cast<EnvoiDessine*>(donnees);
    Resultat<IssueImpression> issue = IssueImpression::Imprimee;
    if (resultat == GTK_PRINT_OPERATION_RESULT_ERROR) {
        g_autoptr(GError) erreur = nullptr;
        gtk_print_operation_get_error(operation, &erreur);
        issue = refuser(messageImpossible(erreur));
    } else if (resultat == GTK_PRINT_OPERATION_RESULT_CANCEL) {
        issue = IssueImpression::Annulee;
    }
    repondreUneFois(*envoi, std::move(issue));
    g_idle_add(
        [](gpointer d) -> gboolean {
            libererEnvoiDessine(static_cast<EnvoiDessine*>(d));
            return G_SOURCE_REMOVE;
        },
        envoi);
}

void envoyerDessine(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage, GtkWindow* parent,
                    const DemandeImpression& demande, FinImpression fin) {
    g_autoptr(GBytes) octets = g_bytes_new(demande.contenu.data(), demande.contenu.size());
    g_autoptr(GError) erreur = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(octets, nullptr, &erreur);
    if (!document) return repondrePlusTard(std::move(fin), refuser(messageImpossible(erreur)));
    auto* envoi = new EnvoiDessine{document, gtk_print_operation_new(), std::move(fin)};
    g_autoptr(GtkPrintSettings) choisis = gtk_print_settings_copy(reglages);
    gtk_print_settings_set_printer(choisis, gtk_printer_get_name(imprimante));
    gtk_print_operation_set_print_settings(envoi->operation, choisis);
    gtk_print_operation_set_default_page_setup(envoi->operation, miseEnPage);
    gtk_print_operation_set_job_name(envoi->operation, demande.titre.c_str());
    gtk_print_operation_set_n_pages(envoi->operation, poppler_document_get_n_pages(document));
    gtk_print_operation_set_use_full_page(envoi->operation, TRUE);
    gtk_print_operation_set_unit(envoi->operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_allow_async(envoi->operation, TRUE);
    g_signal_connect(envoi->operation, "draw-page", G_CALLBACK(dessinerPage), envoi);
    g_signal_connect(envoi->operation, "done", G_CALLBACK(operationFinie), envoi);
    g_autoptr(GError) echec = nullptr;
    const auto resultat = gtk_print_operation_run(envoi->operation, GTK_PRINT_OPERATION_ACTION_PRINT, parent, &echec);
    // "done" follows an operation that ran; one that could not start may only answer here.
    if (resultat == GTK_PRINT_OPERATION_RESULT_ERROR) repondreUneFois(*envoi, refuser(messageImpossible(echec)));
}

}  // namespace

void envoyerPdf(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage, GtkWindow* parent,
                const DemandeImpression& demande, EnvoiPdf envoi, FinImpression fin) {
    if (envoi == EnvoiPdf::SiLImprimanteLeLit && gtk_printer_accepts_pdf(imprimante)) {
        envoyerDocument(imprimante, reglages, miseEnPage, demande, std::move(fin));
    } else {
        envoyerDessine(imprimante, reglages, miseEnPage, parent, demande, std::move(fin));
    }
}

}  // namespace korvel
