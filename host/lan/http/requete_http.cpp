/*
 * Reads an HTTP request from a function that supplies bytes, so the source may be a socket or
 * plain memory. `lireEnteteHttp` gathers chunks until the blank line and has the block analysed;
 * what arrived after that line becomes the start of the body, which `lireCorpsHttp` then completes
 * or trims. The two steps must run in that order on the same stream. `lireRequeteHttp` chains
 * them.
 */
#include "lan/http/requete_http.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "commun/pourcents.hpp"
#include "commun/texte_utf8.hpp"

namespace korvel {

namespace {

constexpr std::string_view kFinEntetes = "\r\n\r\n";

bool estEspace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Splits on runs of white space and stops after `maximum` words, ignoring the rest. The views
// point into `ligne`.
std::vector<std::string_view> mots(std::string_view ligne, std::size_t maximum) {
    std::vector<std::string_view> resultat;
    std::size_t i = 0;
    while (i < ligne.size() && resultat.size() < maximum) {
        while (i < ligne.size() && estEspace(ligne[i])) ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && !estEspace(ligne[i])) ++i;
        // Trailing spaces bring `i` to the end with nothing after them, which must not add an
        // empty word.
        if (i > debut) resultat.push_back(ligne.substr(debut, i - debut));
    }
    return resultat;
}

// The options of "Connection" headers, a list of tokens in any case; every such header counts.
struct OptionsConnexion {
    bool fermer = false;
    bool garder = false;
};

// Takes the options found so far and only ever sets flags, so a later header cannot undo a
// "close". "Keep-Alive, close" sets both.
OptionsConnexion optionsConnexion(std::string_view valeur, OptionsConnexion options) {
    while (!valeur.empty()) {
        const auto virgule = valeur.find(',');
        const std::string option = enMinusculesAscii(rognerEspaces(valeur.substr(0, virgule)));
        options.fermer = options.fermer || option == "close";
        options.garder = options.garder || option == "keep-alive";
        valeur = virgule == std::string_view::npos ? std::string_view() : valeur.substr(virgule + 1);
    }
    return options;
}

}  // namespace

std::string decoderUrl(std::string_view texte) {
    // Repaired after decoding, because escapes such as "%FF" can themselves produce invalid UTF-8.
    return remplacerUtf8Invalide(decoderPourcents(texte, PlusDansUrl::Espace));
}

std::string jetonBearer(std::string_view valeur) {
    constexpr std::size_t kLongueurPrefixe = 7;  // "Bearer "
    if (valeur.size() < kLongueurPrefixe) return {};
    // Only the first letter may be in either case: "bearer x" gives "x", "BEARER x" gives the
    // empty text.
    if ((valeur[0] != 'B' && valeur[0] != 'b') || valeur.substr(1, 6) != "earer ") return {};
    return std::string(rognerEspaces(valeur.substr(kLongueurPrefixe)));
}

std::uint64_t longueurContenu(std::string_view valeur) {
    // One leading plus sign is allowed. Any other character that is not a digit makes the whole
    // value 0: "12a" is 0, not 12.
    if (!valeur.empty() && valeur.front() == '+') valeur.remove_prefix(1);
    if (valeur.empty()) return 0;
    std::uint64_t n = 0;
    for (const char c : valeur) {
        if (c < '0' || c > '9') return 0;
        const auto chiffre = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since n * 10 + chiffre would wrap silently. A number too
        // large for 64 bits reads as 0.
        if (n > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10) return 0;
        n = n * 10 + chiffre;
    }
    // Larger lengths are lowered to the limit, which also bounds what `lireCorpsHttp` reserves and
    // waits for.
    return n > kMaxCorps ? kMaxCorps : n;
}

std::optional<EnteteAnalysee> analyserBlocEntetes(std::string_view bloc) {
    // The views taken below point into this copy, so whatever outlives the function is stored as a
    // string of its own.
    const std::string texte = remplacerUtf8Invalide(bloc);
    std::string_view reste = texte;
    const auto finPremiere = reste.find('\n');
    const std::string_view premiere = reste.substr(0, finPremiere);
    reste = finPremiere == std::string_view::npos ? std::string_view() : reste.substr(finPremiere + 1);

    const auto motsPremiere = mots(premiere, 3);
    // A method and a target are required. The version may be missing, and the connection is then
    // not kept.
    if (motsPremiere.size() < 2) return std::nullopt;

    EnteteAnalysee analyse;
    analyse.requete.methode = enMajusculesAscii(motsPremiere[0]);
    const std::string_view cible = motsPremiere[1];
    const auto interrogation = cible.find('?');
    // Split before decoding, so that an escaped question mark stays in the path: "/a%3Fb?c=1"
    // gives the path "/a?b" and the query "c=1". The query is left undecoded.
    analyse.requete.chemin = decoderUrl(cible.substr(0, interrogation));
    if (interrogation != std::string_view::npos) analyse.requete.requete = std::string(cible.substr(interrogation + 1));

    const std::string_view version = motsPremiere.size() > 2 ? motsPremiere[2] : std::string_view();
    OptionsConnexion connexion;
    bool corpsEnMorceaux = false;
    while (!reste.empty()) {
        const auto fin = reste.find('\n');
        std::string_view ligne = reste.substr(0, fin);
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        const auto deuxPoints = ligne.find(':');
        // Skips the blank line that ends the block, and any malformed line.
        if (deuxPoints == std::string_view::npos) continue;
        const std::string nom = enMinusculesAscii(rognerEspaces(ligne.substr(0, deuxPoints)));
        const std::string_view valeur = rognerEspaces(ligne.substr(deuxPoints + 1));
        // When a header is repeated the last one wins, except "Connection", whose options add up.
        if (nom == "authorization")
            analyse.requete.jeton = jetonBearer(valeur);
        else if (nom == "content-length")
            analyse.longueurCorps = longueurContenu(valeur);
        else if (nom == "host")
            analyse.requete.hote = std::string(valeur);
        else if (nom == "origin")
            analyse.requete.origine = std::string(valeur);
        else if (nom == "content-type")
            analyse.requete.typeContenu = std::string(valeur);
        else if (nom == "connection")
            connexion = optionsConnexion(valeur, connexion);
        else if (nom == "transfer-encoding")
            corpsEnMorceaux = true;
    }
    // A body sent in chunks is not decoded here, so its bytes could be taken for the next request:
    // such a connection is not kept. Otherwise "close" wins, HTTP/1.1 stays open by default and
    // HTTP/1.0 only on request.
    analyse.persistante =
        !corpsEnMorceaux && !connexion.fermer && (version == "HTTP/1.1" || (version == "HTTP/1.0" && connexion.garder));
    return analyse;
}

std::optional<std::size_t> finBlocEntetes(std::string_view recu, std::size_t dejaCherche) {
    // Steps back three bytes, because the four-byte ending may be split between two reads: after
    // 100 bytes searched, the search resumes at 97.
    const std::size_t depart = dejaCherche >= kFinEntetes.size() - 1 ? dejaCherche - (kFinEntetes.size() - 1) : 0;
    const std::size_t fin = recu.find(kFinEntetes, depart);
    if (fin == std::string_view::npos) return std::nullopt;
    return fin + kFinEntetes.size();
}

std::optional<EnteteAnalysee> lireEnteteHttp(const LectureFlux& lire) {
    std::string tampon;
    std::size_t dejaCherche = 0;
    char morceau[kTailleLecture];
    std::optional<std::size_t> tailleBloc;
    while (!(tailleBloc = finBlocEntetes(tampon, dejaCherche))) {
        dejaCherche = tampon.size();
        // Checked before each read, so the buffer can pass the limit by one chunk at most.
        if (tampon.size() > kMaxBlocEntetes) return std::nullopt;
        const long lus = lire(std::span<char>(morceau, sizeof morceau));
        if (lus <= 0) return std::nullopt;
        tampon.append(morceau, static_cast<std::size_t>(lus));
    }
    // The last chunk may have brought the ending beyond the limit.
    if (*tailleBloc > kMaxBlocEntetes) return std::nullopt;

    auto analyse = analyserBlocEntetes(std::string_view(tampon).substr(0, *tailleBloc));
    // Tests that a length was declared, not that it is above 0. Without one, the bytes after the
    // headers are dropped.
    if (analyse && analyse->longueurCorps) analyse->requete.corps = tampon.substr(*tailleBloc);
    return analyse;
}

void lireCorpsHttp(EnteteAnalysee& entete, const LectureFlux& lire) {
    std::string& corps = entete.requete.corps;
    if (!entete.longueurCorps) {
        corps.clear();
        return;
    }
    const auto attendu = static_cast<std::size_t>(*entete.longueurCorps);
    if (corps.size() < attendu) corps.reserve(attendu);
    char morceau[kTailleLecture];
    while (corps.size() < attendu) {
        // Asks for no more than what is missing, so bytes beyond the body stay in the stream.
        const long lus = lire(std::span<char>(morceau, std::min(sizeof morceau, attendu - corps.size())));
        // An early end or a read error keeps the shorter body; the caller gets no sign of it other
        // than the size.
        if (lus <= 0) break;
        corps.append(morceau, static_cast<std::size_t>(lus));
    }
    // The chunk that completed the headers may have carried more than the declared length.
    if (corps.size() > attendu) corps.resize(attendu);
}

std::optional<RequeteHttp> lireRequeteHttp(const LectureFlux& lire) {
    auto entete = lireEnteteHttp(lire);
    if (!entete) return std::nullopt;
    lireCorpsHttp(*entete, lire);
    return std::move(entete->requete);
}

}  // namespace korvel
