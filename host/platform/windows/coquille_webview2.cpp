// The window shell on Windows: a Win32 window holding a WebView2 web view. The page comes from the
// asset table on one fixed https origin; the page's commands arrive as web messages, each answered
// by a message carrying its number.
#include <WebView2.h>
#include <shlwapi.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "boucle_fenetre.hpp"
#include "com_webview2.hpp"
#include "commun/json_compact.hpp"
#include "coquille/coquille.hpp"
#include "identite/identite.hpp"
#include "impression_webview2.hpp"
#include "origine_page.hpp"
#include "pont/pont_asynchrone.hpp"
#include "runtime_webview2.hpp"
#include "systeme/dossiers.hpp"
#include "utf16.hpp"

namespace korvel {

namespace {

// Registration, window creation and the search for an already open instance's window all use this
// name, so they must keep sharing it.
constexpr const wchar_t* kClasseFenetre = L"KorvelScenarelFenetre";
constexpr int kPpppReference = 96;

// State shared by the window procedure, which finds it through the window's user data, and by the
// WebView2 callbacks, which capture it by reference. It lives in executerFenetre for the whole
// message loop. The raw pointers own nothing; the COM pointers stay empty until the asynchronous
// creation steps fill them.
struct EtatFenetre {
    const ContexteApplication* contexte = nullptr;
    const TableCommandes* commandes = nullptr;
    LiaisonPage* page = nullptr;
    BoucleFenetre* boucle = nullptr;
    PontAsynchrone* pont = nullptr;
    bool automatisation = false;
    HWND fenetre = nullptr;
    PtrCom<ICoreWebView2Environment> environnement;
    PtrCom<ICoreWebView2Controller> controleur;
    PtrCom<ICoreWebView2> vue;
    std::string echec;  // why the view could not be made, reported once the loop ends
};

// MulDiv rounds to the nearest pixel and multiplies in 64 bits: 800 logical pixels at 144 dpi give
// 800 * 144 / 96 = 1200.
int pourPpp(int pixelsLogiques, UINT ppp) {
    return MulDiv(pixelsLogiques, static_cast<int>(ppp), kPpppReference);
}

// The window's outer size for an inner size in logical pixels, on a screen of `ppp`.
SIZE tailleExterieure(int largeur, int hauteur, UINT ppp) {
    RECT cadre{0, 0, pourPpp(largeur, ppp), pourPpp(hauteur, ppp)};
    // The rectangle grows outwards from the inner area, so left and top usually turn negative; the
    // outer size is therefore a difference, not right and bottom alone.
    AdjustWindowRectExForDpi(&cadre, WS_OVERLAPPEDWINDOW, FALSE, 0, ppp);
    return {cadre.right - cadre.left, cadre.bottom - cadre.top};
}

void ajusterVue(const EtatFenetre& etat) {
    // WM_SIZE already arrives while the controller is still being created. vuePrete calls this
    // again once there is a view to place.
    if (!etat.controleur) return;
    RECT interieur{};
    GetClientRect(etat.fenetre, &interieur);
    etat.controleur->put_Bounds(interieur);
}

// Keeps the first failure only, then destroys the window. WM_DESTROY posts the quit message, the
// loop ends, and ouvrirEtAttendre returns the kept text as its refusal. WM_DESTROY also clears
// etat.fenetre, so a second failure does not destroy the window again.
void echouer(EtatFenetre& etat, const std::string& quoi, HRESULT statut) {
    if (etat.echec.empty()) {
        char code[16];
        // Eight digits with the prefix, such as 0x80004005, take 10 characters and a terminator,
        // within the 16 available.
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(statut));
        etat.echec = quoi + " : " + code;
    }
    if (etat.fenetre) DestroyWindow(etat.fenetre);
}

// WebView2 takes the headers as one block, separated by CRLF with none after the last.
std::wstring entetesReponse(const EntetesHttp& entetes, const std::string& type) {
    std::string texte = "Content-Type: " + type;
    for (const auto& [nom, valeur] : entetes) texte += "\r\n" + nom + ": " + valeur;
    return enUtf16(texte);
}

HRESULT servirRequete(EtatFenetre& etat, ICoreWebView2WebResourceRequestedEventArgs* args) {
    PtrCom<ICoreWebView2WebResourceRequest> requete;
    args->get_Request(requete.sortie());
    LPWSTR adresse = nullptr;
    requete->get_Uri(&adresse);
    const std::string chemin = cheminSurOrigine(texteCom(adresse));
    // An empty path means the address is not on the page's origin; the asset table is then not
    // consulted and the request gets the same 404 as an unknown asset.
    const auto actif = chemin.empty() ? std::nullopt : servirActif(chemin, etat.contexte->chercherActif);
    PtrCom<ICoreWebView2WebResourceResponse> reponse;
    if (!actif) {
        etat.environnement->CreateWebResourceResponse(nullptr, 404, L"Not Found", L"", reponse.sortie());
        // Even a missing asset gets a response: a request left without one would go on to the
        // network.
        return args->put_Response(reponse.get());
    }
    const auto* octets = reinterpret_cast<const BYTE*>(actif->contenu.data());
    // SHCreateMemStream copies the bytes and returns a reference already counted, hence adopter.
    // The stream does not depend on actif once this function returns.
    PtrCom<IStream> flux =
        PtrCom<IStream>::adopter(SHCreateMemStream(octets, static_cast<UINT>(actif->contenu.size())));
    const std::wstring entetes = entetesReponse(entetesActif(*actif, etat.contexte->politiqueSecurite), actif->type);
    etat.environnement->CreateWebResourceResponse(flux.get(), 200, L"OK", entetes.c_str(), reponse.sortie());
    return args->put_Response(reponse.get());
}

// The page numbers its calls; the answer carries the number back with the command's JSON text or
// its French refusal. Always on the window's thread.
void repondrePage(const EtatFenetre& etat, const nlohmann::json& numero, const Resultat<nlohmann::json>& resultat) {
    if (!etat.vue) return;
    nlohmann::json reponse{{"korvel", numero}, {"ok", resultat.ok()}};
    if (resultat) {
        // The result travels as a string of JSON inside the JSON message, so the page parses it a
        // second time: a result {"a":1} arrives in texte as "{\"a\":1}".
        reponse["texte"] = jsonCompact(resultat.valeur());
    } else {
        reponse["erreur"] = resultat.message();
    }
    etat.vue->PostWebMessageAsJson(enUtf16(jsonCompact(reponse)).c_str());
}

HRESULT recevoirMessage(EtatFenetre& etat, ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR source = nullptr;
    args->get_Source(&source);
    // Only the application's own page may call the host, never a page it was led to.
    if (cheminSurOrigine(texteCom(source)).empty()) return S_OK;
    LPWSTR json = nullptr;
    if (FAILED(args->get_WebMessageAsJson(&json))) return S_OK;
    const std::string message = depuisUtf16(texteCom(json));
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is dropped by the next test. The parse here serves to find the call's number; the bridge
    // receives the whole text.
    const auto appel = nlohmann::json::parse(message, nullptr, false);
    if (!appel.is_object() || !appel.contains("korvel")) return S_OK;
    // The answers hold no reference to the view: the background threads that carry them must
    // never be the ones to give a COM object back.
    etat.pont->traiterMessage(message, [&etat, numero = appel["korvel"]](Resultat<nlohmann::json> resultat) {
        repondrePage(etat, numero, resultat);
    });
    return S_OK;
}

// The page is the application: it never browses elsewhere, nor opens a second window (links
// outside go through the host's command, which checks them).
HRESULT filtrerNavigation(ICoreWebView2NavigationStartingEventArgs* args) {
    LPWSTR adresse = nullptr;
    args->get_Uri(&adresse);
    if (cheminSurOrigine(texteCom(adresse)).empty()) args->put_Cancel(TRUE);
    return S_OK;
}

void brancherEvenements(EtatFenetre& etat) {
    // An event goes through two steps: the caller's thread builds the script text, then the queue
    // runs it on the window's thread, where the view may be used. The page's state is tested in
    // the second step because the window can close between the two.
    etat.page->brancher([&etat](const std::string& nom, const nlohmann::json& detail) {
        etat.boucle->poster([&etat, appel = enUtf16(appelEvenementPage(nom, detail))] {
            if (etat.page->fermee() || !etat.vue) return;
            etat.vue->ExecuteScript(appel.c_str(), nullptr);
        });
    });
}

// Completes the start once the controller exists. Settings, bridge script, request filter and
// handlers all come before Navigate, so that the very first document finds the bridge in place and
// its requests are answered from the asset table.
HRESULT vuePrete(EtatFenetre& etat, HRESULT statut, ICoreWebView2Controller* controleur) {
    if (FAILED(statut) || !controleur) {
        echouer(etat, "impossible de créer la vue web", statut);
        return S_OK;
    }
    // The callback only lends its parameter, so the state takes a reference of its own; without it
    // the controller could vanish after this call.
    etat.controleur = PtrCom<ICoreWebView2Controller>::partager(controleur);
    controleur->get_CoreWebView2(etat.vue.sortie());
    PtrCom<ICoreWebView2Settings> reglages;
    etat.vue->get_Settings(reglages.sortie());
    reglages->put_AreDevToolsEnabled(etat.automatisation ? TRUE : FALSE);
    reglages->put_AreHostObjectsAllowed(FALSE);
    reglages->put_IsStatusBarEnabled(FALSE);
    reglages->put_IsWebMessageEnabled(TRUE);

    // Registered scripts run in each new document before the page's own scripts, so the page can
    // count on the bridge from its first line.
    etat.vue->AddScriptToExecuteOnDocumentCreated(enUtf16(etat.contexte->scriptPont).c_str(), nullptr);
    const std::wstring filtre = std::wstring(kOriginePage) + L"/*";
    // The password derivation runs in a worker whose script comes from the same table: where the
    // runtime can, the filter covers workers' requests too.
    if (auto vue22 = etat.vue.versionSuperieure<ICoreWebView2_22>(IID_ICoreWebView2_22)) {
        vue22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            filtre.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
    } else {
        etat.vue->AddWebResourceRequestedFilter(filtre.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    }
    // One token serves every registration and is overwritten each time, because no handler is
    // removed individually.
    EventRegistrationToken jeton{};
    // The temporary pointer lives until the end of the statement, and the view takes its own
    // reference during the call; the handler then lasts as long as the view needs it.
    etat.vue->add_WebResourceRequested(
        gestionnaire<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler>(
            [&etat](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                return servirRequete(etat, args);
            })
            .get(),
        &jeton);
    etat.vue->add_WebMessageReceived(
        gestionnaire<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler>(
            [&etat](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                return recevoirMessage(etat, args);
            })
            .get(),
        &jeton);
    etat.vue->add_NavigationStarting(
        gestionnaire<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
            [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) { return filtrerNavigation(args); })
            .get(),
        &jeton);
    etat.vue->add_NewWindowRequested(
        gestionnaire<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); })
            .get(),
        &jeton);
    // Raised when the page's script calls window.close(); destroying the window follows the same
    // closing path as the user's close button.
    etat.vue->add_WindowCloseRequested(
        gestionnaire<ICoreWebView2WindowCloseRequestedEventHandler,
                     IID_ICoreWebView2WindowCloseRequestedEventHandler>([&etat](ICoreWebView2*, IUnknown*) {
            DestroyWindow(etat.fenetre);
            return S_OK;
        }).get(),
        &jeton);

    brancherEvenements(etat);
    // Size messages received before the controller existed were ignored, so the view gets its
    // first bounds here.
    ajusterVue(etat);
    controleur->put_IsVisible(TRUE);
    controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    const std::wstring adresse = std::wstring(kOriginePage) + L"/" + enUtf16(etat.contexte->fenetre.page);
    etat.vue->Navigate(adresse.c_str());
    return S_OK;
}

HRESULT environnementPret(EtatFenetre& etat, HRESULT statut, ICoreWebView2Environment* environnement) {
    if (FAILED(statut) || !environnement) {
        echouer(etat, "impossible de démarrer Microsoft Edge WebView2", statut);
        return S_OK;
    }
    etat.environnement = PtrCom<ICoreWebView2Environment>::partager(environnement);
    // Creation can fail in two ways: at once, through the returned status tested below, or later,
    // through the status handed to vuePrete. Both end in echouer.
    const HRESULT creation = environnement->CreateCoreWebView2Controller(
        etat.fenetre,
        gestionnaire<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                     IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
            [&etat](HRESULT fin, ICoreWebView2Controller* controleur) { return vuePrete(etat, fin, controleur); })
            .get());
    if (FAILED(creation)) echouer(etat, "impossible de créer la vue web", creation);
    return S_OK;
}

LRESULT CALLBACK procedureFenetre(HWND fenetre, UINT message, WPARAM wparam, LPARAM lparam) {
    // The user data is null until WM_NCCREATE stores the pointer given to CreateWindowExW.
    // Messages sent before that, such as the first WM_GETMINMAXINFO, go to the default procedure.
    auto* etat = reinterpret_cast<EtatFenetre*>(GetWindowLongPtrW(fenetre, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        etat = static_cast<EtatFenetre*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(fenetre, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(etat));
        etat->fenetre = fenetre;
    }
    if (!etat) return DefWindowProcW(fenetre, message, wparam, lparam);
    switch (message) {
        case kMessageTachesEnAttente:
            etat->boucle->executerEnAttente();
            return 0;
        case WM_SIZE:
            ajusterVue(*etat);
            return 0;
        case WM_SETFOCUS:
            // Keyboard focus given to the frame window is passed on to the view, otherwise typing
            // would not reach the page.
            if (etat->controleur) etat->controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
            return 0;
        case WM_GETMINMAXINFO: {
            const DefinitionFenetre& definition = etat->contexte->fenetre;
            // Recomputed on each request, since the minimum is defined in logical pixels and the
            // window may have moved to a screen of another scale.
            const SIZE minimum =
                tailleExterieure(definition.largeurMin, definition.hauteurMin, GetDpiForWindow(fenetre));
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.cx, minimum.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            // Moving to a screen of another scale: the system proposes the rectangle that keeps
            // the same logical size.
            const auto* propose = reinterpret_cast<const RECT*>(lparam);
            // The resize brings a WM_SIZE through the default procedure, which in turn refits the
            // view.
            SetWindowPos(fenetre, nullptr, propose->left, propose->top, propose->right - propose->left,
                         propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            // First of all: a transfer still running gives up now rather than hold the closing.
            etat->page->fermer();
            // Drops the queued tasks before the controller closes, so no late answer or event runs
            // against a closing view. Work posted from now on is discarded.
            etat->boucle->detacher();
            if (etat->controleur) etat->controleur->Close();
            etat->fenetre = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(fenetre, message, wparam, lparam);
    }
}

void alerterUtilisateur(const std::string& titre, const std::string& texte) {
    // No owner window: this is handed to preparerWebView2, which runs before the application's
    // window is created.
    MessageBoxW(nullptr, enUtf16(texte).c_str(), enUtf16(titre).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// Holds the single-instance mutex and runs the window. reserverInstance must have returned
// premiere before executer is called, or executer refuses to start.
class CoquilleWebView2 final : public Coquille {
public:
    explicit CoquilleWebView2(OptionsCoquille options)
        : options_(std::move(options)),
          imprimante_(
              [this] {
                  // Read at each call, not at construction: the window and environment are empty
                  // until the loop has started, and again once it has ended.
                  return FenetreWebView2{fenetre_, environnement_};
              },
              options_.impressionVersFichier) {}
    ~CoquilleWebView2() override {
        if (verrouInstance_) CloseHandle(verrouInstance_);
    }
    CoquilleWebView2(const CoquilleWebView2&) = delete;
    CoquilleWebView2& operator=(const CoquilleWebView2&) = delete;

    // A mutex named after the bundle identifier in the user's session: the first start owns it,
    // a later one brings the first one's window to the front.
    Resultat<Instance> reserverInstance() override {
        // A repeated call must stop here: creating the mutex again would report the name as taken
        // by this very process and answer dejaOuverte.
        if (verrouInstance_) return Instance::premiere;
        // Set before the process creates any window, as the awareness can no longer be changed
        // reliably after that.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        const std::wstring nom = L"Local\\" + enUtf16(identite::kIdentifiantBundle) + L".instance";
        verrouInstance_ = CreateMutexW(nullptr, TRUE, nom.c_str());
        if (!verrouInstance_) return refuser("réservation de l'instance impossible (mutex)");
        // CreateMutexW also returns a valid handle when the mutex exists already; only the last
        // error tells the two cases apart, so no other system call may come between.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return Instance::premiere;
        CloseHandle(std::exchange(verrouInstance_, nullptr));
        // The first instance may not have opened its window yet; the answer is dejaOuverte all the
        // same. A minimised window is restored first, because bringing it to the front would not
        // do so.
        if (HWND autre = FindWindowW(kClasseFenetre, nullptr)) {
            if (IsIconic(autre)) ShowWindow(autre, SW_RESTORE);
            SetForegroundWindow(autre);
        }
        return Instance::dejaOuverte;
    }

    Imprimeur imprimeur() override { return imprimante_.imprimeur(); }

    Resultat<std::monostate> executer(const ContexteApplication& contexte, const TableCommandes& commandes,
                                      LiaisonPage& page) override {
        // Whatever ends the start, background work learns that no page will take its answer.
        const auto resultat = executerFenetre(contexte, commandes, page);
        page.fermer();
        return resultat;
    }

private:
    Resultat<std::monostate> executerFenetre(const ContexteApplication& contexte, const TableCommandes& commandes,
                                             LiaisonPage& page) {
        if (!verrouInstance_) return refuser("instance de l'application non réservée");
        const auto chargeur = preparerWebView2(dossierProgramme(), alerterUtilisateur);
        if (!chargeur) return refuser(chargeur.message());
        const auto donneesLocales = dossierDonneesLocales();
        if (!donneesLocales) return refuser("dossier des données locales introuvable (LOCALAPPDATA)");
        // FAILED lets S_FALSE through, the answer when COM is already initialised on this thread,
        // and that case needs its CoUninitialize as well. From here to the end there is no early
        // return, which keeps the pair balanced.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return refuser("initialisation COM impossible");

        // Declared before pont, whose posting function refers to it, and so destroyed after it.
        BoucleFenetre boucle;
        PontAsynchrone pont(commandes, [&boucle](std::function<void()> tache) { boucle.poster(std::move(tache)); });
        EtatFenetre etat;
        etat.contexte = &contexte;
        etat.commandes = &commandes;
        etat.page = &page;
        etat.boucle = &boucle;
        etat.pont = &pont;
        etat.automatisation = options_.automatisation;
        const auto resultat = ouvrirEtAttendre(etat, chargeur.valeur(), *donneesLocales);
        fenetre_ = nullptr;
        // This copy of the environment is a COM reference too and must be released before
        // CoUninitialize, like those held in etat.
        environnement_ = {};
        imprimante_.fermer();
        // The view's objects go back to COM before it shuts down for this thread.
        etat = EtatFenetre{};
        CoUninitialize();
        return resultat;
    }

    // Opens the window, asks for the WebView2 environment and runs the message loop until the
    // window is destroyed. The environment, then the view, arrive through callbacks dispatched by
    // that loop, so the window is first shown empty.
    Resultat<std::monostate> ouvrirEtAttendre(EtatFenetre& etat, const ChargeurWebView2& chargeur,
                                              const std::filesystem::path& donneesLocales) {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW classe{};
        classe.cbSize = sizeof classe;
        classe.lpfnWndProc = procedureFenetre;
        classe.hInstance = instance;
        classe.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Win32 accepts a system colour index plus one in place of a brush handle.
        classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        classe.lpszClassName = kClasseFenetre;
        if (!RegisterClassExW(&classe)) return refuser("impossible d'enregistrer la classe de la fenêtre");

        const DefinitionFenetre& definition = etat.contexte->fenetre;
        // No window exists yet to ask for its own scale, so the system's is used.
        const SIZE taille = tailleExterieure(definition.largeur, definition.hauteur, GetDpiForSystem());
        HWND fenetre =
            CreateWindowExW(0, kClasseFenetre, enUtf16(definition.titre).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, taille.cx, taille.cy, nullptr, nullptr, instance, &etat);
        if (!fenetre) return refuser("impossible de créer la fenêtre");
        // Tasks posted before this point are dropped, as the queue has no window to wake.
        etat.boucle->attacher(fenetre);
        fenetre_ = fenetre;
        ShowWindow(fenetre, SW_SHOWNORMAL);
        UpdateWindow(fenetre);

        // The runtime keeps its profile in an "EBWebView" folder of its own under the folder it is
        // given: the bundle identifier's folder of the user's local application data.
        const std::wstring profil = (donneesLocales / std::string(identite::kIdentifiantBundle)).wstring();
        const HRESULT lancement =
            chargeur.creerEnvironnement(nullptr, profil.c_str(), nullptr,
                                        gestionnaire<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                                     IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
                                            [this, &etat](HRESULT statut, ICoreWebView2Environment* environnement) {
                                                const HRESULT suite = environnementPret(etat, statut, environnement);
                                                // Copied after environnementPret has stored it, for
                                                // the printer's use; it stays empty when the
                                                // environment failed.
                                                environnement_ = etat.environnement;
                                                return suite;
                                            })
                                            .get());
        // An immediate failure destroys the window here, and the quit message it posts ends the
        // loop below without a separate exit.
        if (FAILED(lancement)) echouer(etat, "impossible de démarrer Microsoft Edge WebView2", lancement);

        MSG message{};
        // GetMessageW returns 0 for the quit message and -1 on error, so testing for non-zero
        // would loop on an error.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The class is registered on each run, so it is removed here; a second registration under
        // the same name would fail.
        UnregisterClassW(kClasseFenetre, instance);
        if (!etat.echec.empty()) return refuser(etat.echec);
        return std::monostate{};
    }

    OptionsCoquille options_;
    HANDLE verrouInstance_ = nullptr;
    HWND fenetre_ = nullptr;
    PtrCom<ICoreWebView2Environment> environnement_;
    ImprimanteWebView2 imprimante_;
};

}  // namespace

// The shell keeps its own copy of the options, so the caller's need not outlive this call.
std::unique_ptr<Coquille> creerCoquillePlateforme(const OptionsCoquille& options) {
    return std::make_unique<CoquilleWebView2>(options);
}

}  // namespace korvel
