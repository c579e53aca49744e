#pragma once
// Printing in the window: the interface's printable page is laid out in a hidden web view of its
// own and printed from there on A4, in the orientation of its document; a PDF opens there in the
// runtime's PDF viewer and is printed from it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "com_webview2.hpp"
#include "impression/commande_impression.hpp"

namespace korvel {

// What a print needs of the open window; empty while no window is open.
struct FenetreWebView2 {
    HWND fenetre = nullptr;
    PtrCom<ICoreWebView2Environment> environnement;
};

// Without `essai` each print opens the system's print dialog over the window; with it (test runs
// only) the page goes straight to its PDF file. Lives as long as the shell; its printer
// lives as long as this object.
class ImprimanteWebView2 {
public:
    ImprimanteWebView2(std::function<FenetreWebView2()> fenetreOuverte, std::optional<ImpressionEssai> essai);
    Imprimeur imprimeur();
    // As the window closes: the last print's hidden view closes, and its objects go back to COM
    // before COM ends for the window's thread.
    void fermer();

private:
    struct Etat;
    std::shared_ptr<Etat> etat_;
};

}  // namespace korvel
