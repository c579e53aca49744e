#include "impression_pdf_gtk.hpp"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <poppler.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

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

// The job's end, for either way of sending: the PDF itself or its pages drawn.
template <class Envoi>
void envoiTermine(GtkPrintJob*, gpointer donnees, const GError* erreur) {
    auto* envoi = static_cast<Envoi*>(donnees);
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
    gtk_print_job_send(envoi->travail, envoiTermine<EnvoiDocument>, envoi, libererEnvoiDocument);
}

// ---- Each page drawn from the PDF, for a printer that does not read it: on the job's own
// surface, in the format the printer's system takes, one page a turn of the loop so that the
// window keeps answering through hundreds of pages.

struct EnvoiDessine {
    PopplerDocument* document = nullptr;
    GtkPrintJob* travail = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* dessin = nullptr;
    std::vector<int> pages;
    std::size_t suivante = 0;
    FinImpression fin;
};

void libererEnvoiDessine(EnvoiDessine* envoi) {
    if (envoi->dessin) cairo_destroy(envoi->dessin);
    g_clear_object(&envoi->travail);
    g_clear_object(&envoi->document);
    delete envoi;
}

void libererApresEnvoi(gpointer donnees) {
    g_idle_add(
        [](gpointer d) -> gboolean {
            libererEnvoiDessine(static_cast<EnvoiDessine*>(d));
            return G_SOURCE_REMOVE;
        },
        donnees);
}

// Each sheet takes its PDF page's size, so a landscape page stays landscape.
void dessinerPage(EnvoiDessine& envoi, PopplerPage* page) {
    double largeur = 0;
    double hauteur = 0;
    poppler_page_get_size(page, &largeur, &hauteur);
    if (cairo_surface_get_type(envoi.surface) == CAIRO_SURFACE_TYPE_PDF) {
        cairo_pdf_surface_set_size(envoi.surface, largeur, hauteur);
    } else if (cairo_surface_get_type(envoi.surface) == CAIRO_SURFACE_TYPE_PS) {
        cairo_ps_surface_set_size(envoi.surface, largeur, hauteur);
    }
    poppler_page_render_for_printing(page, envoi.dessin);
    cairo_show_page(envoi.dessin);
}

gboolean dessinerPageSuivante(gpointer donnees) {
    auto* envoi = static_cast<EnvoiDessine*>(donnees);
    if (envoi->suivante < envoi->pages.size()) {
        if (PopplerPage* page = poppler_document_get_page(envoi->document, envoi->pages[envoi->suivante])) {
            dessinerPage(*envoi, page);
            g_object_unref(page);
        }
        ++envoi->suivante;
        return G_SOURCE_CONTINUE;
    }
    cairo_destroy(std::exchange(envoi->dessin, nullptr));
    cairo_surface_finish(envoi->surface);
    gtk_print_job_send(envoi->travail, envoiTermine<EnvoiDessine>, envoi, libererApresEnvoi);
    return G_SOURCE_REMOVE;
}

// Every page, or those of the ranges the user chose in the dialog.
std::vector<int> pagesChoisies(GtkPrintSettings* reglages, int nombrePages) {
    std::vector<PlagePages> plages;
    if (gtk_print_settings_get_print_pages(reglages) == GTK_PRINT_PAGES_RANGES) {
        gint nombre = 0;
        g_autofree GtkPageRange* choisies = gtk_print_settings_get_page_ranges(reglages, &nombre);
        for (gint i = 0; i < nombre; ++i) plages.push_back({choisies[i].start, choisies[i].end});
    } else {
        plages.push_back({0, nombrePages - 1});
    }
    return pagesDesPlages(plages, nombrePages);
}

void envoyerDessine(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage,
                    const DemandeImpression& demande, FinImpression fin) {
    g_autoptr(GBytes) octets = g_bytes_new(demande.contenu.data(), demande.contenu.size());
    g_autoptr(GError) erreur = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(octets, nullptr, &erreur);
    if (!document) return repondrePlusTard(std::move(fin), refuser(messageImpossible(erreur)));
    auto pages = pagesChoisies(reglages, poppler_document_get_n_pages(document));
    if (pages.empty()) {
        g_object_unref(document);
        return repondrePlusTard(std::move(fin), refuser(kMessagePagesHorsDocument));
    }
    auto* envoi = new EnvoiDessine{};
    envoi->document = document;
    envoi->travail = gtk_print_job_new(demande.titre.c_str(), imprimante, reglages, miseEnPage);
    envoi->pages = std::move(pages);
    envoi->fin = std::move(fin);
    // The job owns its surface.
    envoi->surface = gtk_print_job_get_surface(envoi->travail, &erreur);
    if (!envoi->surface) {
        repondrePlusTard(std::exchange(envoi->fin, nullptr), refuser(messageImpossible(erreur)));
        return libererEnvoiDessine(envoi);
    }
    envoi->dessin = cairo_create(envoi->surface);
    g_idle_add(dessinerPageSuivante, envoi);
}

}  // namespace

void envoyerPdf(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage,
                const DemandeImpression& demande, EnvoiPdf envoi, FinImpression fin) {
    // A document handed over whole is printed whole: the print system does not apply the dialog's
    // ranges to it. Only the pages asked for are then drawn.
    const bool plages = gtk_print_settings_get_print_pages(reglages) == GTK_PRINT_PAGES_RANGES;
    if (envoi == EnvoiPdf::SiLImprimanteLeLit && !plages && gtk_printer_accepts_pdf(imprimante)) {
        envoyerDocument(imprimante, reglages, miseEnPage, demande, std::move(fin));
    } else {
        envoyerDessine(imprimante, reglages, miseEnPage, demande, std::move(fin));
    }
}

}  // namespace korvel
