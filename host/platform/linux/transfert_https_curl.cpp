/*
 * Runs one HTTPS transfer to its end on the calling thread and reports the outcome as an HTTP
 * status and an error text. The transfer function prepares a libcurl handle and its string lists,
 * sets the options, then blocks in curl_easy_perform. Meanwhile libcurl calls the two static
 * callbacks, which reach the caller's receive, progress and cancel functions through the request
 * passed as their context, so the request must stay alive for the whole call.
 */
#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "maj/transfert_https.hpp"

namespace korvel {

namespace {

// libcurl's global set-up is not safe to race with the first transfers of other threads.
void initialiserCurl() {
    static std::once_flag fait;
    std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct LibererCurl {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct LibererListe {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
using ListeCurl = std::unique_ptr<curl_slist, LibererListe>;

// Returns false when libcurl could not take one of the entries.
bool ajouter(ListeCurl& liste, const std::string& entree) {
    curl_slist* suite = curl_slist_append(liste.get(), entree.c_str());
    if (!suite) return false;
    // curl_slist_append returns the head, which is the same pointer once the list has an entry.
    // Without the release, reset would free the list it is about to own.
    liste.release();
    liste.reset(suite);
    return true;
}

size_t recevoirMorceau(char* donnees, size_t taille, size_t nombre, void* contexte) {
    const auto& demande = *static_cast<const DemandeTransfert*>(contexte);
    const size_t octets = taille * nombre;
    // Any count other than the one offered makes libcurl stop with a write error, so a refusal by
    // recevoir ends the transfer.
    return demande.recevoir(std::string_view(donnees, octets)) ? octets : 0;
}

int suivreProgression(void* contexte, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t) {
    const auto& demande = *static_cast<const DemandeTransfert*>(contexte);
    if (demande.abandonner()) return 1;
    // Clamped before the unsigned cast, which would turn -1 into 18446744073709551615.
    demande.progression(static_cast<std::uint64_t>(recu < 0 ? 0 : recu),
                        static_cast<std::uint64_t>(total < 0 ? 0 : total));
    return 0;
}

}  // namespace

ReponseTransfert transfererHttps(const ReseauMaj& reseau, const DemandeTransfert& demande) {
    initialiserCurl();
    std::unique_ptr<CURL, LibererCurl> curl(curl_easy_init());
    ListeCurl entetes;
    ListeCurl relais;
    bool listesCompletes = true;
    for (const auto& entete : demande.entetes) listesCompletes = listesCompletes && ajouter(entetes, entete);
    for (const auto& entree : reseau.relaisConnexion) listesCompletes = listesCompletes && ajouter(relais, entree);
    if (!curl || !listesCompletes) return {.demarre = false, .erreur = "initialisation de libcurl impossible"};

    char tampon[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, demande.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirections);
    curl_easy_setopt(c, CURLOPT_USERAGENT, std::string(kAgentUtilisateur).c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(demande.limite.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, demande.echecSurErreurHttp ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tampon);
    // libcurl keeps the list pointer without copying the entries, so entetes and relais must
    // outlive curl_easy_perform.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes.get());
    if (relais) curl_easy_setopt(c, CURLOPT_CONNECT_TO, relais.get());
    if (!reseau.autoriteCertification.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, reseau.autoriteCertification.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recevoirMorceau);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &demande);
    // The progress callback, and with it cancellation, only runs when NOPROGRESS is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, suivreProgression);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &demande);

    const CURLcode code = curl_easy_perform(c);
    ReponseTransfert reponse;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse.status);
    // The buffer holds the more precise text when libcurl wrote one; still empty, it gives way to
    // the generic text for the code.
    if (code != CURLE_OK) reponse.erreur = tampon[0] ? tampon : curl_easy_strerror(code);
    return reponse;
}

}  // namespace korvel
