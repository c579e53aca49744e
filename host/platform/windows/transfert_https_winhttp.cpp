/*
 * Downloads one https address with blocking WinHTTP calls, following redirects itself and handing
 * the body to the caller piece by piece. transfererHttps opens the session and loops: decouper
 * splits and filters the address, echanger connects and opens the request, and lireReponse sends
 * it, then reads either the next address or the body. During each request a Surveillance thread
 * can close the request handle to end a blocked call, so echanger asks it whether it did. Failures
 * of the WinHTTP calls that open, send or read come back as text in the response's erreur field.
 */
#include <windows.h>
// windows.h first: WinHTTP and CryptoAPI use its types.
#include <wincrypt.h>
#include <winhttp.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "maj/transfert_https.hpp"
#include "platform/windows/utf16.hpp"
#include "systeme/fichier_c.hpp"
#include "systeme/texte_systeme.hpp"

namespace korvel {

namespace {

using namespace std::chrono_literals;

// How often the watch asks whether the transfer must stop (the window closing, the time limit).
constexpr auto kIntervalleSurveillance = 1s;
// The most one read can return, 65536 bytes, and the size of the buffer it fills.
constexpr DWORD kTailleMorceau = 64 * 1024;
constexpr std::string_view kPrefixeHttps = "https://";

// HINTERNET is a void pointer, so unique_ptr<void> can own a session or a connection. The request
// handle stays raw because the watch thread may close it.
struct FermerInternet {
    void operator()(HINTERNET poignee) const { ::WinHttpCloseHandle(poignee); }
};
using Internet = std::unique_ptr<void, FermerInternet>;

// WinHTTP's messages live in winhttp.dll, so that module is searched along with the system's
// table. The number is always written, and the text follows only when one is found.
std::string texteErreur(std::string_view appel, DWORD code) {
    wchar_t* texte = nullptr;
    const HMODULE module = ::GetModuleHandleW(L"winhttp.dll");
    const DWORD longueur = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                                FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                            module, code, 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
    std::string message = std::string(appel) + " : erreur " + std::to_string(code);
    if (longueur && texte) {
        // System messages end with a line break, which is trimmed so that the closing parenthesis
        // stays on the same line.
        std::wstring_view large(texte, longueur);
        while (!large.empty() && (large.back() == L'\r' || large.back() == L'\n' || large.back() == L' '))
            large.remove_suffix(1);
        message += " (" + depuisUtf16(large) + ")";
    }
    ::LocalFree(texte);
    return message;
}

// Reads the thread's last error, so it must run before any other system call that could replace
// it.
std::string erreurDerniere(std::string_view appel) {
    return texteErreur(appel, ::GetLastError());
}

struct Adresse {
    std::wstring hote;
    INTERNET_PORT port = INTERNET_DEFAULT_HTTPS_PORT;
    std::wstring chemin;
};

// Gives nothing unless the text starts with the https prefix, parses, and names a host. The caller
// treats that as a refused address.
std::optional<Adresse> decouper(const std::string& url) {
    if (!url.starts_with(kPrefixeHttps)) return std::nullopt;
    const std::wstring large = enUtf16(url);
    URL_COMPONENTS parties{};
    parties.dwStructSize = sizeof parties;
    // A length of -1 with a null pointer makes WinHttpCrackUrl point into the given string instead
    // of copying. The parts have no terminator of their own, so they are copied below by length
    // while `large` is still alive.
    parties.dwHostNameLength = static_cast<DWORD>(-1);
    parties.dwUrlPathLength = static_cast<DWORD>(-1);
    parties.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!::WinHttpCrackUrl(large.c_str(), static_cast<DWORD>(large.size()), 0, &parties) ||
        parties.nScheme != INTERNET_SCHEME_HTTPS || parties.dwHostNameLength == 0)
        return std::nullopt;
    // The query is joined to the path because the request is opened with both as one text. A host
    // followed by ":8443/f?v=2" gives port 8443 and "/f?v=2"; with no port written, the port is
    // 443.
    Adresse adresse{std::wstring(parties.lpszHostName, parties.dwHostNameLength), parties.nPort,
                    std::wstring(parties.lpszUrlPath, parties.dwUrlPathLength) +
                        std::wstring(parties.lpszExtraInfo, parties.dwExtraInfoLength)};
    if (adresse.chemin.empty()) adresse.chemin = L"/";
    return adresse;
}

// A "host:port:other-host:other-port" entry for this host and port: where to connect instead.
std::optional<std::pair<std::wstring, INTERNET_PORT>> relaisPour(const ReseauMaj& reseau, const Adresse& adresse) {
    // The final colon belongs to the prefix, so port 44 does not match an entry for 443. For host
    // h and port 443, the entry "h:443:relais:8443" leaves "relais:8443", which gives host relais
    // and port 8443. The first entry that fits wins.
    const std::string prefixe = depuisUtf16(adresse.hote) + ":" + std::to_string(adresse.port) + ":";
    for (const auto& entree : reseau.relaisConnexion) {
        if (!entree.starts_with(prefixe)) continue;
        const std::string reste = entree.substr(prefixe.size());
        // The last colon is the one before the port; earlier ones stay in the host.
        const auto deuxPoints = reste.rfind(':');
        if (deuxPoints == std::string::npos) continue;
        return std::pair{enUtf16(reste.substr(0, deuxPoints)),
                         static_cast<INTERNET_PORT>(std::stoi(reste.substr(deuxPoints + 1)))};
    }
    return std::nullopt;
}

// The trusted certificate of a file of certificates (the first one in it): tests and journeys
// trust their own authority instead of the system's store.
struct LibererCertificat {
    void operator()(PCCERT_CONTEXT certificat) const { ::CertFreeCertificateContext(certificat); }
};
using Certificat = std::unique_ptr<const CERT_CONTEXT, LibererCertificat>;

// Gives null when the file cannot be opened, decoded or read as a certificate, and transfererHttps
// then refuses to start. It does not fall back to the system's store.
Certificat lireAutorite(const std::string& chemin) {
    FILE* fichier = ouvrirFichierC(cheminUtf8(chemin), "rb");
    if (!fichier) return nullptr;
    std::string pem;
    char tampon[4096];
    for (std::size_t lus; (lus = std::fread(tampon, 1, sizeof tampon, fichier)) > 0;) pem.append(tampon, lus);
    std::fclose(fichier);
    // The first decoding has no output buffer and only sets the size; the second writes the bytes.
    DWORD taille = 0;
    if (!::CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr,
                                &taille, nullptr, nullptr))
        return nullptr;
    std::string der(taille, '\0');
    if (!::CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                                reinterpret_cast<BYTE*>(der.data()), &taille, nullptr, nullptr))
        return nullptr;
    // The context keeps its own copy of the encoded bytes, so `der` may go when the function
    // returns.
    return Certificat(::CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING,
                                                     reinterpret_cast<const BYTE*>(der.data()), taille));
}

// The server's certificate must be signed by the trusted one and be within its dates.
bool signeParAutorite(HINTERNET requete, PCCERT_CONTEXT autorite) {
    PCCERT_CONTEXT brut = nullptr;
    DWORD taille = sizeof brut;
    if (!::WinHttpQueryOption(requete, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &brut, &taille)) return false;
    // WinHTTP hands over a context that the caller must free, so it is owned before any check can
    // return.
    const Certificat serveur(brut);
    // Zero means within the dates; -1 is too early and 1 is expired.
    if (::CertVerifyTimeValidity(nullptr, serveur->pCertInfo) != 0) return false;
    // Only a direct signature counts: a certificate issued through an intermediate authority is
    // refused, since no chain is built.
    return ::CryptVerifyCertificateSignatureEx(
        0, X509_ASN_ENCODING, CRYPT_VERIFY_CERT_SIGN_SUBJECT_CERT, const_cast<PCERT_CONTEXT>(serveur.get()),
        CRYPT_VERIFY_CERT_SIGN_ISSUER_CERT, const_cast<PCERT_CONTEXT>(autorite), 0, nullptr);
}

// Closes the request from another thread when the page leaves or the time is up: WinHTTP's calls
// block, and closing the handle is what ends them.
class Surveillance {
public:
    // The thread keeps a reference to `demande` and a copy of the handle, so the request
    // description must outlive this object. The time limit starts here, once per request, so each
    // redirect begins a new one.
    Surveillance(const DemandeTransfert& demande, HINTERNET requete)
        : fin_(std::chrono::steady_clock::now() + demande.limite), fil_([this, &demande, requete] {
              std::unique_lock verrou(verrou_);
              while (!termine_) {
                  // abandonner is called here on the watch thread and in lireReponse on the
                  // reading thread, so it must bear calls from both.
                  if (demande.abandonner() || std::chrono::steady_clock::now() >= fin_) {
                      // Set under the lock before the handle is closed: when the blocked call then
                      // fails, interrompu() already answers true and the failure is reported as an
                      // interruption, not a WinHTTP error.
                      interrompu_ = true;
                      ::WinHttpCloseHandle(requete);
                      return;
                  }
                  // The wait releases the mutex, which lets interrompu() and the destructor in. An
                  // early wake is harmless because the loop tests everything again.
                  reveil_.wait_for(verrou, kIntervalleSurveillance);
              }
          }) {}
    // The flag is set under the lock so the thread cannot miss it between its test and its wait.
    // The notification spares the join a wait of up to one second, and the join keeps the thread
    // from using members already destroyed.
    ~Surveillance() {
        {
            std::lock_guard verrou(verrou_);
            termine_ = true;
        }
        reveil_.notify_all();
        fil_.join();
    }
    Surveillance(const Surveillance&) = delete;
    Surveillance& operator=(const Surveillance&) = delete;

    bool interrompu() {
        std::lock_guard verrou(verrou_);
        return interrompu_;
    }

private:
    // A steady clock, so that a change of the computer's time neither shortens nor extends the
    // limit.
    std::chrono::steady_clock::time_point fin_;
    std::mutex verrou_;
    std::condition_variable reveil_;
    bool termine_ = false;
    bool interrompu_ = false;
    // Declared last because members are built in order: the thread starts at once and uses the
    // mutex, the condition and both flags.
    std::thread fil_;
};

struct Echange {
    ReponseTransfert reponse;
    // Where the server sends the client next, for a redirect.
    std::optional<std::string> suivante;
};

// Gives nothing when the header is absent. Sizes are in bytes, and the first includes the
// terminator while the second does not: a 5-character value asks for 12 bytes, so 6 units are
// allocated, then reports 10, which trims the string to 5.
std::optional<std::string> entete(HINTERNET requete, DWORD quoi) {
    DWORD taille = 0;
    ::WinHttpQueryHeaders(requete, quoi, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &taille, WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || taille == 0) return std::nullopt;
    std::wstring valeur(taille / sizeof(wchar_t), L'\0');
    if (!::WinHttpQueryHeaders(requete, quoi, WINHTTP_HEADER_NAME_BY_INDEX, valeur.data(), &taille,
                               WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    valeur.resize(taille / sizeof(wchar_t));
    return depuisUtf16(valeur);
}

// Zero stands for an unknown size: no header, text that is not a number, or a value too large for
// stoull.
std::uint64_t tailleAnnoncee(HINTERNET requete) {
    const auto texte = entete(requete, WINHTTP_QUERY_CONTENT_LENGTH);
    if (!texte) return 0;
    try {
        return std::stoull(*texte);
    } catch (const std::exception&) {
        return 0;
    }
}

// Sends the request and reads its answer into `echange`; the request stays open. A relayed
// connection names the real host in its Host header.
void lireReponse(HINTERNET requete, const std::optional<std::wstring>& hoteRelaye, const DemandeTransfert& demande,
                 PCCERT_CONTEXT autorite, Surveillance& surveillance, Echange& echange) {
    // WinHTTP must not follow redirects on its own, or the next address would never pass through
    // decouper. The option is set before sending.
    DWORD sansRedirection = WINHTTP_DISABLE_REDIRECTS;
    ::WinHttpSetOption(requete, WINHTTP_OPTION_DISABLE_FEATURE, &sansRedirection, sizeof sansRedirection);
    // With no trusted file, these flags stay untouched and WinHTTP's own certificate checks apply
    // during the send.
    if (autorite) {
        // Checked below against the trusted certificate, before any byte of the body is read. A
        // relayed connection (tests and journeys only) reaches 127.0.0.1, whose name no
        // certificate of the site bears: there the signature alone is checked.
        DWORD drapeaux = SECURITY_FLAG_IGNORE_UNKNOWN_CA | (hoteRelaye ? SECURITY_FLAG_IGNORE_CERT_CN_INVALID : 0);
        ::WinHttpSetOption(requete, WINHTTP_OPTION_SECURITY_FLAGS, &drapeaux, sizeof drapeaux);
    }
    std::wstring entetes;
    if (hoteRelaye) entetes += L"Host: " + *hoteRelaye + L"\r\n";
    // Each line gets its line ending here, so the caller's entries come without one.
    for (const auto& ligne : demande.entetes) entetes += enUtf16(ligne) + L"\r\n";
    const bool envoye = ::WinHttpSendRequest(requete, entetes.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : entetes.c_str(),
                                             static_cast<DWORD>(entetes.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
                        ::WinHttpReceiveResponse(requete, nullptr);
    if (!envoye) {
        echange.reponse.erreur =
            surveillance.interrompu() ? "transfert interrompu" : erreurDerniere("WinHttpSendRequest");
        return;
    }
    if (autorite && !signeParAutorite(requete, autorite)) {
        echange.reponse.erreur = "certificat du serveur refusé";
        return;
    }
    // The number flag makes WinHTTP write the status as a DWORD instead of text.
    DWORD status = 0;
    DWORD taille = sizeof status;
    ::WinHttpQueryHeaders(requete, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                          &status, &taille, WINHTTP_NO_HEADER_INDEX);
    echange.reponse.status = static_cast<long>(status);
    // The body of a redirect is not read. Without a Location header `suivante` stays empty, and
    // the answer goes back to the caller with its 3xx status.
    if (status >= 300 && status < 400) {
        echange.suivante = entete(requete, WINHTTP_QUERY_LOCATION);
    } else if (demande.echecSurErreurHttp && status >= 400) {
        echange.reponse.erreur = "The requested URL returned error: " + std::to_string(status);
    } else {
        // Error statuses also come here when echecSurErreurHttp is off, so the body of a 404 then
        // reaches recevoir like that of a 200.
        const std::uint64_t total = tailleAnnoncee(requete);
        std::uint64_t recu = 0;
        demande.progression(0, total);
        std::string morceau(kTailleMorceau, '\0');
        for (;;) {
            DWORD lus = 0;
            if (!::WinHttpReadData(requete, morceau.data(), kTailleMorceau, &lus)) {
                echange.reponse.erreur =
                    surveillance.interrompu() ? "transfert interrompu" : erreurDerniere("WinHttpReadData");
                break;
            }
            // A successful read of zero bytes marks the end of the body; shorter reads before that
            // are normal.
            if (lus == 0) break;
            recu += lus;
            // The view points into `morceau`, which the next read overwrites, so recevoir must use
            // or copy the bytes before returning. If it answers false, the transfer stops, and
            // progression does not count that piece.
            if (demande.abandonner() || !demande.recevoir(std::string_view(morceau.data(), lus))) {
                echange.reponse.erreur = "transfert interrompu";
                break;
            }
            demande.progression(recu, total);
        }
    }
}

// One request and its answer, redirects not followed: each new address is checked by the caller.
Echange echanger(HINTERNET session, const ReseauMaj& reseau, const DemandeTransfert& demande, const Adresse& adresse,
                 PCCERT_CONTEXT autorite) {
    const auto relais = relaisPour(reseau, adresse);
    // The connection's owner lives until the function returns, so the connection outlasts the
    // request opened on it.
    const Internet connexion(::WinHttpConnect(session, relais ? relais->first.c_str() : adresse.hote.c_str(),
                                              relais ? relais->second : adresse.port, 0));
    if (!connexion) return {.reponse = {.erreur = erreurDerniere("WinHttpConnect")}, .suivante = std::nullopt};
    const HINTERNET requete =
        ::WinHttpOpenRequest(connexion.get(), L"GET", adresse.chemin.c_str(), nullptr, WINHTTP_NO_REFERER,
                             WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    if (!requete) return {.reponse = {.erreur = erreurDerniere("WinHttpOpenRequest")}, .suivante = std::nullopt};
    Echange echange;
    bool fermeeParSurveillance = false;
    {
        Surveillance surveillance(demande, requete);
        lireReponse(requete, relais ? std::optional(adresse.hote) : std::nullopt, demande, autorite, surveillance,
                    echange);
        fermeeParSurveillance = surveillance.interrompu();
    }
    if (!fermeeParSurveillance) ::WinHttpCloseHandle(requete);
    return echange;
}

}  // namespace

ReponseTransfert transfererHttps(const ReseauMaj& reseau, const DemandeTransfert& demande) {
    // Stays null when no file is configured, which leaves the trust decision to the system's
    // store.
    Certificat autorite;
    if (!reseau.autoriteCertification.empty()) {
        autorite = lireAutorite(reseau.autoriteCertification);
        if (!autorite) return {.demarre = false, .erreur = "certificats de confiance illisibles"};
    }
    const std::wstring agent = enUtf16(kAgentUtilisateur);
    Internet session(::WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0));
    // Systems before Windows 8.1 know only the configured proxy.
    if (!session)
        session.reset(::WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return {.demarre = false, .erreur = erreurDerniere("WinHttpOpen")};
    const int limite = static_cast<int>(demande.limite.count());
    ::WinHttpSetTimeouts(session.get(), limite, limite, limite, limite);

    std::string url = demande.url;
    // The count starts at zero. With ten redirects allowed, eleven requests can be sent, and a
    // redirect in answer to the eleventh ends in the error below.
    for (long redirections = 0;; ++redirections) {
        // Only https, at the first address and at every redirect: the channel never downgrades.
        const auto adresse = decouper(url);
        if (!adresse) return {.status = 0, .erreur = "Protocol not supported or disabled: " + url};
        Echange echange = echanger(session.get(), reseau, demande, *adresse, autorite.get());
        if (!echange.suivante || !echange.reponse.erreur.empty()) return echange.reponse;
        if (redirections == kMaxRedirections)
            return {.status = echange.reponse.status, .erreur = "Maximum (10) redirects followed"};
        url = *echange.suivante;
    }
}

}  // namespace korvel
