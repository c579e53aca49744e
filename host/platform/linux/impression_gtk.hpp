#pragma once
// Printing in the window: the interface's printable page is laid out in a hidden web view of its
// own and printed from there on A4. Only this route keeps a landscape sheet's content: WebKit's
// own print dialog turns it into a blank page. A PDF skips the view and goes to the printer the
// user chose as it is.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "impression/commande_impression.hpp"

namespace korvel {

// `vuePrincipale` answers the window's view, or null while no window is open. Without `essai` each
// print asks the user for a printer over that window; with it (test runs only) the page or the PDF
// goes straight to its PDF file.
Imprimeur creerImprimeurGtk(std::function<WebKitWebView*()> vuePrincipale, std::optional<ImpressionEssai> essai);

}  // namespace korvel
