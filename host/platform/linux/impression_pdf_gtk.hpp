#pragma once
// A PDF the interface wrote, sent to the printer the user chose, page for page. A printer that
// reads PDF (every CUPS queue, "Print to File") gets the document itself, so the sheets are
// exactly the PDF's pages; one that does not (a network printer found directly, which may take
// only its own raster formats) gets each page drawn by the print system from the same PDF, and so
// does a print of some of its pages.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <string>

#include "impression/commande_impression.hpp"

namespace korvel {

enum class EnvoiPdf { SiLImprimanteLeLit, ToujoursDessine };

// Calls `fin` once, from a later turn of the loop. The printer, settings and page setup are the
// caller's (the dialog's choice); the print job keeps its own references and copies.
void envoyerPdf(GtkPrinter* imprimante, GtkPrintSettings* reglages, GtkPageSetup* miseEnPage,
                const DemandeImpression& demande, EnvoiPdf envoi, FinImpression fin);

}  // namespace korvel
