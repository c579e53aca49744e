#pragma once
// The window shell: one window holding the system web view. One implementation per platform
// (platform/linux for GTK and WebKitGTK); everything else in the host is independent of it.
#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "commun/resultat.hpp"
#include "demarrage/contexte_application.hpp"
#include "impression/commande_impression.hpp"
#include "pont/liaison_page.hpp"
#include "pont/table_commandes.hpp"

namespace korvel {

struct OptionsCoquille {
    // Set only when a test driver starts the program: lets WebDriver take control of the view.
    bool automatisation = false;
    // Test runs only (with automatisation): every print goes to this PDF file, without a dialog.
    std::optional<ImpressionEssai> impressionVersFichier;
};

// Whether this start owns the program for the user, or found it already running.
enum class Instance { premiere, dejaOuverte };

class Coquille {
public:
    virtual ~Coquille() = default;
    // One program per user: a second start on the same database, journal and server port would
    // fight the first. Called before anything else; when a program already runs, it is asked to
    // bring its window to the front and this start has nothing more to do. Refused when the
    // display cannot be opened.
    virtual Resultat<Instance> reserverInstance() = 0;
    // Opens the window and runs the message loop until it closes. Refused when the window or the
    // web view cannot be created. The page is connected to `page` while the window is open, and
    // `page` is closed as the window closes, before the background commands are waited for.
    // Prints on the platform's printers over the window; refuses while no window is open. Lives as
    // long as the shell.
    virtual Imprimeur imprimeur() = 0;
    virtual Resultat<std::monostate> executer(const ContexteApplication& contexte, const TableCommandes& commandes,
                                              LiaisonPage& page) = 0;
};

std::unique_ptr<Coquille> creerCoquillePlateforme(const OptionsCoquille& options);

}  // namespace korvel
