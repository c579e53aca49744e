// The window shell on Linux: a GTK 3 window holding a WebKitGTK 4.1 web view. The page comes from
// the asset table through the "korvel" URI scheme; the page's commands arrive through a script
// message handler that answers each call with a promise.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "commun/json_compact.hpp"
#include "coquille/coquille.hpp"
#include "identite/identite.hpp"
#include "impression_gtk.hpp"
#include "pont/pont_asynchrone.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

namespace {

// The name is repeated as the detail of the "script-message-with-reply-received::korvel" signal in
// executer. Both must change together, or the page's messages reach no handler.
constexpr const char* kCanalPont = "korvel";
constexpr const char* kSousDossierProfil = "EBWebView";

// Shared by the GTK and WebKit callbacks, which get its address as their user data. It borrows
// what it points to and lives in the frame of executer, so it is valid while gtk_main runs there.
// fenetre goes back to null once the window is destroyed; vue keeps its old value, so a late task
// has to check the page link before it uses the view.
struct EtatFenetre {
    const ContexteApplication* contexte = nullptr;
    PontAsynchrone* pont = nullptr;
    LiaisonPage* page = nullptr;
    GtkWidget* fenetre = nullptr;
    WebKitWebView* vue = nullptr;
};

// WebKit takes the media type alone; parameters such as the charset stay out of it.
std::string typeSansParametres(const std::string& type) {
    // Without a ';' find gives npos and the whole text is kept; "text/html; charset=utf-8" becomes
    // "text/html".
    return type.substr(0, type.find(';'));
}

void servirRequete(WebKitURISchemeRequest* requete, gpointer donnees) {
    const auto* etat = static_cast<EtatFenetre*>(donnees);
    const char* chemin = webkit_uri_scheme_request_get_path(requete);
    const auto actif = servirActif(chemin ? chemin : "/", etat->contexte->chercherActif);
    if (!actif) {
        g_autoptr(GError) erreur =
            g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Fichier de l'interface introuvable");
        webkit_uri_scheme_request_finish_error(requete, erreur);
        return;
    }
    const gsize taille = actif->contenu.size();
    g_autoptr(GInputStream) flux =
        g_memory_input_stream_new_from_data(g_memdup2(actif->contenu.data(), taille), taille, g_free);
    g_autoptr(WebKitURISchemeResponse) reponse = webkit_uri_scheme_response_new(flux, static_cast<gint64>(taille));
    webkit_uri_scheme_response_set_status(reponse, 200, "OK");
    webkit_uri_scheme_response_set_content_type(reponse, typeSansParametres(actif->type).c_str());
    // The response takes this reference.
    SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [nom, valeur] : entetesActif(*actif, etat->contexte->politiqueSecurite))
        soup_message_headers_append(entetes, nom.c_str(), valeur.c_str());
    webkit_uri_scheme_response_set_http_headers(reponse, entetes);
    webkit_uri_scheme_request_finish_with_response(requete, reponse);
}

// Called from any thread; the function runs on the window's loop.
void posterSurBoucleGtk(std::function<void()> tache) {
    // GLib lets any thread add an idle source. The task moves to the heap and is deleted by the
    // source's destroy callback, which also runs if the source is dropped before its turn.
    // G_PRIORITY_DEFAULT puts it ahead of GTK's redraws, which run at a lower idle priority.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer donnees) -> gboolean {
            (*static_cast<std::function<void()>*>(donnees))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(tache)),
        [](gpointer donnees) { delete static_cast<std::function<void()>*>(donnees); });
}

// WebKit declares no automatic cleanup for the reply, a boxed type.
struct LibererReponse {
    void operator()(WebKitScriptMessageReply* reponse) const { webkit_script_message_reply_unref(reponse); }
};
struct LibererObjet {
    void operator()(gpointer objet) const { g_object_unref(objet); }
};

// The reply and its script context, kept until the bridge answers, which for a background command
// happens on a later turn of the loop. The answer function's copies share them, and one of those
// copies may end on a worker thread: answering takes them out, so that they are given back on the
// window's loop, where WebKit wants them.
struct RetourPage {
    std::unique_ptr<WebKitScriptMessageReply, LibererReponse> reponse;
    std::unique_ptr<JSCContext, LibererObjet> contexte;
};

void repondrePage(RetourPage retour, const Resultat<nlohmann::json>& resultat) {
    if (resultat) {
        g_autoptr(JSCValue) texte = jsc_value_new_string(retour.contexte.get(), jsonCompact(resultat.valeur()).c_str());
        webkit_script_message_reply_return_value(retour.reponse.get(), texte);
    } else {
        webkit_script_message_reply_return_error_message(retour.reponse.get(), resultat.message().c_str());
    }
}

gboolean recevoirMessage(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse,
                         gpointer donnees) {
    const auto* etat = static_cast<EtatFenetre*>(donnees);
    g_autofree gchar* json = jsc_value_to_json(valeur, 0);
    const std::string message = json ? json : "";
    auto retour = std::make_shared<RetourPage>(
        RetourPage{decltype(RetourPage::reponse)(webkit_script_message_reply_ref(reponse)),
                   decltype(RetourPage::contexte)(JSC_CONTEXT(g_object_ref(jsc_value_get_context(valeur))))});
    etat->pont->traiterMessage(
        message, [retour](Resultat<nlohmann::json> resultat) { repondrePage(std::move(*retour), resultat); });
    return TRUE;
}

// Hands the automation session the window's existing view instead of opening another. With
// automation on, executer creates that view with is-controlled-by-automation set, which WebKit
// requires of a view returned here.
WebKitWebView* vuePourAutomatisation(WebKitAutomationSession*, gpointer donnees) {
    return static_cast<EtatFenetre*>(donnees)->vue;
}

void automatisationDemarree(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
    g_signal_connect(session, "create-web-view", G_CALLBACK(vuePourAutomatisation), donnees);
}

// A later start of the program activates this one: its window comes to the front.
void presenterFenetre(GApplication*, gpointer donnees) {
    auto* etat = static_cast<EtatFenetre*>(donnees);
    if (etat->fenetre) gtk_window_present(GTK_WINDOW(etat->fenetre));
}

// Events are posted to the loop from the background commands; one that arrives after the window
// closed finds the page link closed and never touches the destroyed view.
void brancherEvenements(EtatFenetre& etat) {
    etat.page->brancher([page = etat.page, vue = etat.vue](const std::string& nom, const nlohmann::json& detail) {
        // The capture builds the script text at once, on the thread that raised the event, so
        // nothing in the posted task refers to nom or detail after the call.
        posterSurBoucleGtk([page, vue, appel = appelEvenementPage(nom, detail)] {
            // The check and the closing in fenetreDetruite both run on the loop's thread, so the
            // view cannot be destroyed between this line and the next.
            if (page->fermee()) return;
            webkit_web_view_evaluate_javascript(vue, appel.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
        });
    });
}

void fenetreDetruite(GtkWidget*, gpointer donnees) {
    auto* etat = static_cast<EtatFenetre*>(donnees);
    // First of all: a transfer still running gives up now rather than hold the closing.
    etat->page->fermer();
    etat->fenetre = nullptr;
    gtk_main_quit();
}

// Runs when the page closes itself from script. Destroying the window emits "destroy", so this
// route ends in fenetreDetruite just like the window's own close button.
void fermerFenetre(WebKitWebView*, gpointer donnees) {
    gtk_widget_destroy(static_cast<EtatFenetre*>(donnees)->fenetre);
}

WebKitWebContext* creerContexteWeb(const std::filesystem::path& profil) {
    const std::string donnees = profil.string();
    const std::string cache = (profil / "Cache").string();
    g_autoptr(WebKitWebsiteDataManager) gestionnaire = webkit_website_data_manager_new(
        "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* contexte = webkit_web_context_new_with_website_data_manager(gestionnaire);
    // One page served from memory: the browser caches would only hold copies of the asset table.
    webkit_web_context_set_cache_model(contexte, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return contexte;
}

class CoquilleGtk final : public Coquille {
public:
    explicit CoquilleGtk(OptionsCoquille options) : options_(options) {}
    ~CoquilleGtk() override { g_clear_object(&application_); }
    CoquilleGtk(const CoquilleGtk&) = delete;
    CoquilleGtk& operator=(const CoquilleGtk&) = delete;

    // GTK's unique application on the session bus, named after the bundle identifier. Without a
    // session bus GLib registers the program as a plain, non-unique one.
    Resultat<Instance> reserverInstance() override {
        if (!gtk_init_check(nullptr, nullptr)) return refuser("impossible d'ouvrir l'affichage graphique");
        application_ =
            gtk_application_new(std::string(identite::kIdentifiantBundle).c_str(), G_APPLICATION_DEFAULT_FLAGS);
        g_autoptr(GError) erreur = nullptr;
        if (!g_application_register(G_APPLICATION(application_), nullptr, &erreur)) {
            std::string message = "enregistrement de l'application impossible : ";
            message += erreur ? erreur->message : "";
            return refuser(message);
        }
        if (!g_application_get_is_remote(G_APPLICATION(application_))) return Instance::premiere;
        g_application_activate(G_APPLICATION(application_));
        // The activation is an asynchronous bus message: it must leave before this process ends.
        if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(application_)))
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        return Instance::dejaOuverte;
    }

    Imprimeur imprimeur() override {
        // The lambda reads vue_ at each print, so it answers null before the loop starts and after
        // it ends. It captures this, so the shell must outlive the printer.
        return creerImprimeurGtk([this] { return vue_; }, options_.impressionVersFichier);
    }

    Resultat<std::monostate> executer(const ContexteApplication& contexte, const TableCommandes& commandes,
                                      LiaisonPage& page) override {
        if (!application_) return refuser("instance de l'application non réservée");
        const auto donneesLocales = dossierDonneesLocales();
        if (!donneesLocales) return refuser("dossier des données locales introuvable (ni LOCALAPPDATA ni HOME)");

        PontAsynchrone pont(commandes, posterSurBoucleGtk);
        EtatFenetre etat{&contexte, &pont, &page};
        g_autoptr(WebKitWebContext) contexteWeb =
            creerContexteWeb(*donneesLocales / std::string(identite::kIdentifiantBundle) / kSousDossierProfil);
        const std::string schema(identite::kSchemaActifs);
        webkit_web_context_register_uri_scheme(contexteWeb, schema.c_str(), servirRequete, &etat, nullptr);
        WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexteWeb);
        webkit_security_manager_register_uri_scheme_as_secure(securite, schema.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, schema.c_str());
        if (options_.automatisation) {
            webkit_web_context_set_automation_allowed(contexteWeb, TRUE);
            g_signal_connect(contexteWeb, "automation-started", G_CALLBACK(automatisationDemarree), &etat);
        }

        g_autoptr(WebKitUserContentManager) contenus = webkit_user_content_manager_new();
        g_autoptr(WebKitUserScript) script =
            webkit_user_script_new(contexte.scriptPont.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(contenus, script);
        g_signal_connect(contenus, "script-message-with-reply-received::korvel", G_CALLBACK(recevoirMessage), &etat);
        webkit_user_content_manager_register_script_message_handler_with_reply(contenus, kCanalPont, nullptr);

        etat.vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexteWeb,
                                                "user-content-manager", contenus, "is-controlled-by-automation",
                                                options_.automatisation ? TRUE : FALSE, nullptr));
        if (!etat.vue) return refuser("impossible de créer la vue web");
        WebKitSettings* reglages = webkit_web_view_get_settings(etat.vue);
        webkit_settings_set_enable_write_console_messages_to_stdout(reglages, options_.automatisation);
        // Software rendering everywhere: old laptops and virtual displays gain nothing from the
        // compositor's GPU buffers, and the web process keeps a smaller footprint.
        webkit_settings_set_hardware_acceleration_policy(reglages, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

        etat.fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        const DefinitionFenetre& definition = contexte.fenetre;
        gtk_widget_set_name(etat.fenetre, definition.label.c_str());
        gtk_window_set_title(GTK_WINDOW(etat.fenetre), definition.titre.c_str());
        gtk_window_set_default_size(GTK_WINDOW(etat.fenetre), definition.largeur, definition.hauteur);
        GdkGeometry limites{};
        limites.min_width = definition.largeurMin;
        limites.min_height = definition.hauteurMin;
        gtk_window_set_geometry_hints(GTK_WINDOW(etat.fenetre), nullptr, &limites, GDK_HINT_MIN_SIZE);
        gtk_window_set_resizable(GTK_WINDOW(etat.fenetre), TRUE);
        gtk_window_set_decorated(GTK_WINDOW(etat.fenetre), TRUE);
        gtk_container_add(GTK_CONTAINER(etat.fenetre), GTK_WIDGET(etat.vue));
        gtk_application_add_window(application_, GTK_WINDOW(etat.fenetre));
        const gulong activation = g_signal_connect(application_, "activate", G_CALLBACK(presenterFenetre), &etat);
        g_signal_connect(etat.fenetre, "destroy", G_CALLBACK(fenetreDetruite), &etat);
        g_signal_connect(etat.vue, "close", G_CALLBACK(fermerFenetre), &etat);

        const std::string adresse = contexte.origine + "/" + definition.page;
        webkit_web_view_load_uri(etat.vue, adresse.c_str());
        brancherEvenements(etat);
        gtk_widget_show_all(etat.fenetre);
        gtk_widget_grab_focus(GTK_WIDGET(etat.vue));
        vue_ = etat.vue;
        gtk_main();
        vue_ = nullptr;
        page.fermer();
        g_signal_handler_disconnect(application_, activation);
        return std::monostate{};
    }

private:
    OptionsCoquille options_;
    GtkApplication* application_ = nullptr;
    WebKitWebView* vue_ = nullptr;
};

}  // namespace

std::unique_ptr<Coquille> creerCoquillePlateforme(const OptionsCoquille& options) {
    return std::make_unique<CoquilleGtk>(options);
}

}  // namespace korvel
