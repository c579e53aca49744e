#pragma once
// Printing in the window: the interface's printable page is laid out in a hidden web view of its
// own and printed from there on A4, in the orientation of its document.
#include <filesystem>
#include <functional>
#include <optional>

#include "com_webview2.hpp"
#include "impression/commande_impression.hpp"

namespace korvel {

// What a print needs of the open window; empty while no window is open.
struct FenetreWebView2 {
    HWND fenetre = nullptr;
    PtrCom<ICoreWebView2Environment> environnement;
};

// Without `fichierTest` each print opens the system's print dialog over the window; with it (test
// runs only) the page goes straight to that PDF file.
Imprimeur creerImprimeurWebView2(std::function<FenetreWebView2()> fenetreOuverte,
                                 std::optional<std::filesystem::path> fichierTest);

}  // namespace korvel
