/* The floor of the program's start-up: a bare WebKitGTK window with the same web view settings as
 * the program (own data folder, document-viewer cache, software rendering, secure custom scheme,
 * driven the same way through WebDriver), showing a one-line page served from that scheme. */
#include <gtk/gtk.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char PAGE[] = "<!doctype html><meta charset=utf-8><title>Fenêtre nue</title><p>Fenêtre nue</p>";

/* PAGE is static and given without a free function, so the stream reads it in place and copies
   nothing. The length is in bytes: the ê takes two in UTF-8, which strlen counts. */
static void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
    (void)donnees;
    GInputStream* flux = g_memory_input_stream_new_from_data(PAGE, (gssize)strlen(PAGE), NULL);
    webkit_uri_scheme_request_finish(requete, flux, (gint64)strlen(PAGE), "text/html");
    /* The request keeps its own reference on the stream, so only this function's is dropped here. */
    g_object_unref(flux);
}

/* When a WebDriver session asks for a view, it gets the one already in the window, passed as user
   data, instead of a new one. */
static WebKitWebView* vue_pour_automatisation(WebKitAutomationSession* session, gpointer vue) {
    (void)session;
    return WEBKIT_WEB_VIEW(vue);
}

static void automatisation_demarree(WebKitWebContext* contexte, WebKitAutomationSession* session, gpointer vue) {
    (void)contexte;
    g_signal_connect(session, "create-web-view", G_CALLBACK(vue_pour_automatisation), vue);
}

int main(int argc, char** argv) {
    /* Read before gtk_init, which may take out of argv the options it recognises. Only the first
       argument counts. */
    gboolean automatisation = argc > 1 && strcmp(argv[1], "--automation") == 0;
    gtk_init(&argc, &argv);
    const char* racine = g_getenv("LOCALAPPDATA");
    gchar* donnees = g_build_filename(racine ? racine : g_get_tmp_dir(), "fenetre-nue", NULL);
    gchar* cache = g_build_filename(donnees, "Cache", NULL);
    WebKitWebsiteDataManager* gestionnaire =
        webkit_website_data_manager_new("base-data-directory", donnees, "base-cache-directory", cache, NULL);
    WebKitWebContext* contexte = webkit_web_context_new_with_website_data_manager(gestionnaire);
    /* The context holds its own reference on the manager from here on. */
    g_object_unref(gestionnaire);
    webkit_web_context_set_cache_model(contexte, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(contexte, "nue", servir, NULL, NULL);
    WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexte);
    webkit_security_manager_register_uri_scheme_as_secure(securite, "nue");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, "nue");

    /* Both properties can only be set at construction, hence g_object_new with the context already
       configured. */
    WebKitWebView* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte,
                                                      "is-controlled-by-automation", automatisation, NULL));
    if (automatisation) {
        webkit_web_context_set_automation_allowed(contexte, TRUE);
        g_signal_connect(contexte, "automation-started", G_CALLBACK(automatisation_demarree), vue);
    }
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(vue),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(fenetre), "Fenêtre nue");
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 1280, 800);
    /* The container takes over the view's floating reference, so the view is released with the
       window and needs no unref below. */
    gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(vue));
    g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    /* Swapped, so that the window arrives as first argument of gtk_widget_destroy. A page closing
       itself thus destroys the window, whose "destroy" signal ends gtk_main. */
    g_signal_connect_swapped(vue, "close", G_CALLBACK(gtk_widget_destroy), fenetre);
    webkit_web_view_load_uri(vue, "nue://page/index.html");
    gtk_widget_show_all(fenetre);
    gtk_main();
    g_object_unref(contexte);
    g_free(cache);
    g_free(donnees);
    return EXIT_SUCCESS;
}
