#include "impression_webview2.hpp"

#include <shlwapi.h>

#include <memory>
#include <string>
#include <utility>

#include "utf16.hpp"

namespace korvel {

namespace {

// The printable page is served to the hidden view alone, on an origin of its own: it shares
// nothing with the application's page, and a page of any size goes through (a page handed over as
// a string is limited to 2 MB). A PDF is served the same way and opens in the runtime's own PDF
// viewer, whose document is what the print dialog then prints, page for page.
constexpr const wchar_t* kAdressePage = L"https://impression.korvel.invalid/page.html";
constexpr const wchar_t* kAdressePdf = L"https://impression.korvel.invalid/document.pdf";
constexpr double kMargePortraitMm = 12;
constexpr double kMargePaysageMm = 10;
constexpr double kMmParPouce = 25.4;
// Large enough for the page to lay out as on paper; never shown.
constexpr RECT kCadreMiseEnPage{0, 0, 794, 1123};

// One print run. It keeps the hidden view alive until the page went to the printer: the system's
// dialog prints from that view after the call returned.
struct Travail {
    DemandeImpression demande;
    FinImpression fin;
    std::optional<ImpressionEssai> essai;
    PtrCom<ICoreWebView2Environment> environnement;
    PtrCom<ICoreWebView2Controller> controleur;
    PtrCom<ICoreWebView2> vue;
    bool termine = false;
};

void terminer(Travail& travail, Resultat<IssueImpression> issue) {
    if (travail.termine) return;
    travail.termine = true;
    std::exchange(travail.fin, nullptr)(std::move(issue));
}

std::wstring fichierPartiel(const std::filesystem::path& final) {
    return final.wstring() + L".partiel";
}

PtrCom<ICoreWebView2PrintSettings> reglagesA4(Travail& travail) {
    auto environnement6 =
        travail.environnement.versionSuperieure<ICoreWebView2Environment6>(IID_ICoreWebView2Environment6);
    PtrCom<ICoreWebView2PrintSettings> reglages;
    if (!environnement6 || FAILED(environnement6->CreatePrintSettings(reglages.sortie()))) return {};
    const bool paysage = travail.demande.orientation == OrientationPage::Paysage;
    reglages->put_Orientation(paysage ? COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE
                                      : COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT);
    const double marge = (paysage ? kMargePaysageMm : kMargePortraitMm) / kMmParPouce;
    reglages->put_MarginTop(marge);
    reglages->put_MarginBottom(marge);
    reglages->put_MarginLeft(marge);
    reglages->put_MarginRight(marge);
    reglages->put_ShouldPrintBackgrounds(TRUE);
    reglages->put_ShouldPrintHeaderAndFooter(FALSE);
    return reglages;
}

void imprimerVersFichierEssai(const std::shared_ptr<Travail>& travail) {
    auto vue7 = travail->vue.versionSuperieure<ICoreWebView2_7>(IID_ICoreWebView2_7);
    auto reglages = reglagesA4(*travail);
    if (!vue7 || !reglages)
        return terminer(*travail, refuser("Impression impossible : Microsoft Edge WebView2 est trop ancien."));
    const std::wstring partiel = fichierPartiel(travail->essai->fichier);
    vue7->PrintToPdf(
        partiel.c_str(), reglages.get(),
        gestionnaire<ICoreWebView2PrintToPdfCompletedHandler,
                     IID_ICoreWebView2PrintToPdfCompletedHandler>([travail](HRESULT statut, BOOL reussi) {
            if (FAILED(statut) || !reussi)
                return terminer(*travail, refuser("Impression impossible : fichier de sortie non écrit.")), S_OK;
            // A test waits for the final name: the file is whole once it appears there.
            std::error_code erreur;
            std::filesystem::rename(fichierPartiel(travail->essai->fichier), travail->essai->fichier, erreur);
            terminer(*travail,
                     erreur ? Resultat<IssueImpression>(refuser("Impression impossible : fichier de sortie non écrit."))
                            : Resultat<IssueImpression>(IssueImpression::Imprimee));
            return S_OK;
        }).get());
}

// The system's dialog chooses the printer and prints the hidden view; the page's own @page rule
// gives it A4 in the document's orientation. The runtime does not say how the dialog ended, so the
// page counts as sent once the dialog is open.
void demanderImprimante(Travail& travail) {
    auto vue16 = travail.vue.versionSuperieure<ICoreWebView2_16>(IID_ICoreWebView2_16);
    if (!vue16 || FAILED(vue16->ShowPrintUI(COREWEBVIEW2_PRINT_DIALOG_KIND_SYSTEM)))
        return terminer(travail, refuser("Impression impossible : la fenêtre d'impression ne s'ouvre pas."));
    terminer(travail, IssueImpression::Imprimee);
}

bool estPdf(const Travail& travail) {
    return travail.demande.format == FormatImpression::Pdf;
}

const wchar_t* adresse(const Travail& travail) {
    return estPdf(travail) ? kAdressePdf : kAdressePage;
}

HRESULT servirPage(Travail& travail, ICoreWebView2WebResourceRequestedEventArgs* args) {
    const std::string page = estPdf(travail) ? travail.demande.contenu : pageSansReseau(travail.demande.contenu);
    PtrCom<IStream> flux = PtrCom<IStream>::adopter(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(page.data()), static_cast<UINT>(page.size())));
    PtrCom<ICoreWebView2WebResourceResponse> reponse;
    travail.environnement->CreateWebResourceResponse(
        flux.get(), 200, L"OK",
        estPdf(travail) ? L"Content-Type: application/pdf" : L"Content-Type: text/html; charset=utf-8",
        reponse.sortie());
    return args->put_Response(reponse.get());
}

HRESULT vueImpressionPrete(const std::shared_ptr<Travail>& travail, HRESULT statut,
                           ICoreWebView2Controller* controleur) {
    if (FAILED(statut) || !controleur) {
        terminer(*travail, refuser("Impression impossible : la page à imprimer n'a pas pu être préparée."));
        return S_OK;
    }
    travail->controleur = PtrCom<ICoreWebView2Controller>::partager(controleur);
    controleur->put_IsVisible(FALSE);
    controleur->put_Bounds(kCadreMiseEnPage);
    controleur->get_CoreWebView2(travail->vue.sortie());
    // The page is only laid out and printed there: no script runs and it talks to no bridge. The
    // PDF viewer is the runtime's own and needs its scripts; the PDF itself runs none.
    PtrCom<ICoreWebView2Settings> reglages;
    travail->vue->get_Settings(reglages.sortie());
    reglages->put_IsScriptEnabled(estPdf(*travail) ? TRUE : FALSE);
    reglages->put_IsWebMessageEnabled(FALSE);
    reglages->put_AreDefaultContextMenusEnabled(FALSE);
    travail->vue->AddWebResourceRequestedFilter(adresse(*travail), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    EventRegistrationToken jeton{};
    travail->vue->add_WebResourceRequested(
        gestionnaire<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler>(
            [travail](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                return servirPage(*travail, args);
            })
            .get(),
        &jeton);
    travail->vue->add_NavigationCompleted(
        gestionnaire<ICoreWebView2NavigationCompletedEventHandler, IID_ICoreWebView2NavigationCompletedEventHandler>(
            [travail](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
                BOOL reussi = FALSE;
                args->get_IsSuccess(&reussi);
                if (!reussi) {
                    terminer(*travail, refuser("Impression impossible : la page à imprimer n'a pas pu être préparée."));
                } else if (travail->essai) {
                    imprimerVersFichierEssai(travail);
                } else {
                    demanderImprimante(*travail);
                }
                return S_OK;
            })
            .get(),
        &jeton);
    travail->vue->Navigate(adresse(*travail));
    return S_OK;
}

}  // namespace

// The last print's view stays until the next print or the window's end: the dialog may still be
// printing from it.
struct ImprimanteWebView2::Etat {
    std::function<FenetreWebView2()> fenetreOuverte;
    std::optional<ImpressionEssai> essai;
    std::shared_ptr<Travail> dernier;
};

ImprimanteWebView2::ImprimanteWebView2(std::function<FenetreWebView2()> fenetreOuverte,
                                       std::optional<ImpressionEssai> essai)
    : etat_(std::make_shared<Etat>(Etat{std::move(fenetreOuverte), std::move(essai), nullptr})) {}

namespace {

void fermerDernier(std::shared_ptr<Travail>& dernier) {
    if (dernier && dernier->controleur) dernier->controleur->Close();
    dernier = nullptr;
}

}  // namespace

void ImprimanteWebView2::fermer() {
    fermerDernier(etat_->dernier);
}

Imprimeur ImprimanteWebView2::imprimeur() {
    return [etat = etat_](DemandeImpression demande, FinImpression fin) {
        const FenetreWebView2 fenetre = etat->fenetreOuverte();
        if (!fenetre.fenetre || !fenetre.environnement)
            return fin(refuser("Impression impossible : la fenêtre du programme n'est pas ouverte."));
        fermerDernier(etat->dernier);
        auto travail = std::make_shared<Travail>(
            Travail{std::move(demande), std::move(fin), etat->essai, fenetre.environnement, {}, {}, false});
        etat->dernier = travail;
        const HRESULT creation = fenetre.environnement->CreateCoreWebView2Controller(
            fenetre.fenetre, gestionnaire<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                          IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                                 [travail](HRESULT statut, ICoreWebView2Controller* controleur) {
                                     return vueImpressionPrete(travail, statut, controleur);
                                 })
                                 .get());
        if (FAILED(creation))
            terminer(*travail, refuser("Impression impossible : la page à imprimer n'a pas pu être préparée."));
    };
}

}  // namespace korvel
