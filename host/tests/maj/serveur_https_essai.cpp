/*
 * Runs a small TLS server for the update tests. The constructor makes a self-signed certificate,
 * binds a free loopback port and starts an accept thread, which gives each connection its own
 * thread. That thread reads one request head, records it, asks the route function for an answer
 * and sends it, with an optional pause inside the body. A mutex guards the recorded requests and
 * the list of threads; the stop flag and the condition variable let the destructor cut pauses
 * short and join everything before releasing the socket and the TLS context.
 */
#include "serveur_https_essai.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace korvel::essai {

namespace {

using namespace std::chrono_literals;

// Ample for an exchange on the loopback; tests of a time limit lower these in their copy of the
// settings.
constexpr auto kLimiteEssaiManifeste = 3s;
constexpr auto kLimiteEssaiTelechargement = 5s;
// Ends the reading of a head whose closing blank line never comes.
constexpr std::size_t kMaxEnteteRequete = 16 * 1024;
constexpr int kJoursValidite = 2;

[[noreturn]] void echec(const char* etape) {
    throw std::runtime_error(std::string("serveur HTTPS d'essai : ") + etape);
}

void ajouterExtension(X509* certificat, int nid, const char* valeur) {
    X509V3_CTX contexte;
    X509V3_set_ctx_nodb(&contexte);
    // The certificate is given as both issuer and subject because it signs itself.
    X509V3_set_ctx(&contexte, certificat, certificat, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &contexte, nid, valeur);
    if (!extension || !X509_add_ext(certificat, extension, -1)) echec("extension du certificat");
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(extension);
}

// A self-signed certificate for both forms of the test host, which the client trusts as its only
// authority; written as PEM to `fichierCa`.
SSL_CTX* creerContexteTls(const std::filesystem::path& fichierCa) {
    EVP_PKEY* cle = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* certificat = X509_new();
    if (!cle || !certificat) echec("clé ou certificat");
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(certificat, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificat), 1);
    // Valid from an hour ago, so that a small clock difference does not make it look not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(certificat), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificat), 60L * 60 * 24 * kJoursValidite);
    X509_set_pubkey(certificat, cle);
    X509_NAME* nom = X509_get_subject_name(certificat);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHoteEssai), -1, -1, 0);
    X509_set_issuer_name(certificat, nom);
    ajouterExtension(certificat, NID_basic_constraints, "critical,CA:TRUE");
    // Clients check the host name against this list, so both forms must appear in it.
    ajouterExtension(certificat, NID_subject_alt_name, "DNS:korvel.test,DNS:www.korvel.test");
    // Signing comes last because the signature covers all the fields and extensions set above.
    if (!X509_sign(certificat, cle, EVP_sha256())) echec("signature du certificat");

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichier(std::fopen(fichierCa.c_str(), "w"), std::fclose);
    if (!fichier || !PEM_write_X509(fichier.get(), certificat)) echec("écriture du certificat");

    SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
    if (!tls || SSL_CTX_use_certificate(tls, certificat) != 1 || SSL_CTX_use_PrivateKey(tls, cle) != 1)
        echec("contexte TLS");
    // The context holds its own references to the certificate and the key, so only the local ones
    // are dropped.
    X509_free(certificat);
    EVP_PKEY_free(cle);
    return tls;
}

// An empty piece counts as sent without calling SSL_write, whose behaviour is undefined for zero
// bytes. This happens for an answer with no body or no bytes before its pause.
bool envoyer(SSL* tls, std::string_view octets) {
    return octets.empty() || SSL_write(tls, octets.data(), static_cast<int>(octets.size())) > 0;
}

// Both forms of the test host reach 127.0.0.1:`port`, names and certificate checks unchanged.
ReseauMaj reseauVers(std::uint16_t port, std::string autorite) {
    const std::string relais = ":443:127.0.0.1:" + std::to_string(port);
    return {.hoteSite = kHoteEssai,
            .autoriteCertification = std::move(autorite),
            .relaisConnexion = {std::string(kHoteEssai) + relais, "www." + std::string(kHoteEssai) + relais},
            .limiteManifeste = kLimiteEssaiManifeste,
            .limiteTelechargement = kLimiteEssaiTelechargement};
}

}  // namespace

ServeurHttpsEssai::ServeurHttpsEssai(RouteEssai route) : route_(std::move(route)) {
    tls_ = creerContexteTls(dossier_ / "ca.pem");
    ecoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and getsockname reads it back; test runs
    // side by side do not collide.
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    if (ecoute_ < 0 || ::bind(ecoute_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(ecoute_, 16) != 0 || ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&adresse), &longueur) != 0)
        echec("écoute");
    port_ = ntohs(adresse.sin_port);
    // Started last, once the context, the socket and the port that it and its callers rely on are
    // ready.
    fil_ = std::thread([this] { accepter(); });
}

ServeurHttpsEssai::~ServeurHttpsEssai() {
    // The flag is set before the wake-up and the shutdown, because the threads they release look
    // at it to decide whether to stop.
    arret_ = true;
    reveil_.notify_all();
    ::shutdown(ecoute_, SHUT_RDWR);
    // The accept thread joins the connection threads before it ends, so after this line nothing
    // uses the socket or the context.
    fil_.join();
    ::close(ecoute_);
    SSL_CTX_free(tls_);
}

ReseauMaj ServeurHttpsEssai::reseau() const {
    return reseauVers(port_, (dossier_ / "ca.pem").string());
}

std::vector<std::string> ServeurHttpsEssai::requetes() const {
    std::lock_guard verrou(verrou_);
    return requetes_;
}

void ServeurHttpsEssai::accepter() {
    while (!arret_) {
        const int connexion = ::accept(ecoute_, nullptr, nullptr);
        // A failed accept goes back to the loop condition, which is how the shutdown in the
        // destructor ends this thread.
        if (connexion < 0) continue;
        std::lock_guard verrou(verrou_);
        connexions_.emplace_back([this, connexion] {
            servir(connexion);
            ::close(connexion);
        });
    }
    // Joined without the lock: a connection thread may still need it to record its request or
    // leave its pause, and would otherwise wait forever.
    for (auto& connexion : connexions_) connexion.join();
}

bool ServeurHttpsEssai::attendre(std::chrono::milliseconds duree) {
    std::unique_lock verrou(verrou_);
    // wait_for returns the state of the flag, so a pause that runs its full length gives true. The
    // lock is released during the wait, and other connections carry on.
    return !reveil_.wait_for(verrou, duree, [this] { return arret_.load(); });
}

void ServeurHttpsEssai::servir(int connexion) {
    std::unique_ptr<SSL, void (*)(SSL*)> tls(SSL_new(tls_), SSL_free);
    SSL_set_fd(tls.get(), connexion);
    // A client that rejects the certificate stops here, so its attempt never appears among the
    // recorded requests.
    if (SSL_accept(tls.get()) != 1) return;

    std::string tete;
    char tampon[4096];
    while (tete.find("\r\n\r\n") == std::string::npos && tete.size() < kMaxEnteteRequete) {
        const int lus = SSL_read(tls.get(), tampon, sizeof tampon);
        if (lus <= 0) return;
        tete.append(tampon, static_cast<std::size_t>(lus));
    }
    {
        // Recorded before the answer is sent, so a test that has its reply is sure to find the
        // request.
        std::lock_guard verrou(verrou_);
        requetes_.push_back(tete);
    }
    // The target lies between the first two spaces. In "GET /petit.exe HTTP/1.1" it starts at 4
    // and the next space is at 14, which gives the 10 characters "/petit.exe".
    const auto debutCible = tete.find(' ') + 1;
    const auto reponse = route_(tete.substr(debutCible, tete.find(' ', debutCible) - debutCible));

    // The full size is announced even when the body will pause, so the client can tell that a body
    // cut short is incomplete.
    std::string entete = "HTTP/1.1 " + std::to_string(reponse.status) +
                         " Essai\r\nContent-Length: " + std::to_string(reponse.corps.size()) +
                         "\r\nConnection: close\r\n";
    for (const auto& [nom, valeur] : reponse.entetes) entete += nom + ": " + valeur + "\r\n";
    entete += "\r\n";
    const std::string_view corps = reponse.corps;
    // Capped at the body's size, since substr throws when its start lies past the end.
    const auto avantPause = std::min(reponse.octetsAvantPause, corps.size());
    if (!envoyer(tls.get(), entete) || !envoyer(tls.get(), corps.substr(0, avantPause))) return;
    if (reponse.pause.count() > 0 && !attendre(reponse.pause)) return;
    if (envoyer(tls.get(), corps.substr(avantPause))) SSL_shutdown(tls.get());
}

// Lets the system choose a free port, then closes the socket without ever listening, so that a
// connection to this number is refused.
std::uint16_t portFerme() {
    const int prise = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    ::bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    ::getsockname(prise, reinterpret_cast<sockaddr*>(&adresse), &longueur);
    ::close(prise);
    return ntohs(adresse.sin_port);
}

ReseauMaj reseauSansServeur() {
    return reseauVers(portFerme(), "");
}

}  // namespace korvel::essai
