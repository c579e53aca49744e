// The server's parsers and small rules, without sockets: request reading and its bounds, the
// answer's bytes, the page marker, address discovery, the login throttle, the state file.
#include <gtest/gtest.h>

#include <cstring>

#include "cryptographie/cryptographie.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/etat/frein_identification.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/http/fichiers_interface.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/http/requete_http.hpp"
#include "lan/sessions/sessions.hpp"
#include "lan/systeme/adresse_locale.hpp"

namespace korvel {
namespace {

using nlohmann::json;

// Hands the bytes out in pieces of at most `morceau`, then the end of the stream.
LectureFlux fluxMemoire(const std::string& octets, std::size_t morceau = 4096) {
    // The cursor is shared, so copies of the returned function go on from the same place instead
    // of starting again.
    auto position = std::make_shared<std::size_t>(0);
    return [octets, morceau, position](std::span<char> tampon) -> long {
        // The smallest of the piece size, the caller's buffer and what is left. Once everything is
        // handed out this is 0, which the reader takes as the end of the stream.
        const std::size_t n = std::min({morceau, tampon.size(), octets.size() - *position});
        std::memcpy(tampon.data(), octets.data() + *position, n);
        *position += n;
        return static_cast<long>(n);
    };
}

TEST(RequeteHttp, DecoderUrl) {
    // An incomplete or non-hexadecimal escape stays as written, and a plain "+" becomes a space.
    // "%2B" gives a "+" that is not turned into a space in its turn. Decoded bytes that are not
    // valid UTF-8, such as a lone C3, become the replacement character EF BF BD.
    const std::pair<std::string, std::string> cas[] = {
        {"/rejoindre%2Dequipe", "/rejoindre-equipe"},
        {"a+b%20c", "a b c"},
        {"%41%4a%4A", "AJJ"},
        {"%zz%4", "%zz%4"},
        {"100%", "100%"},
        {"%C3%A9t%C3%A9", "été"},
        {"%FF", "\xEF\xBF\xBD"},
        {"%C3", "\xEF\xBF\xBD"},
        {"%2B", "+"},
    };
    for (const auto& [entree, attendu] : cas) EXPECT_EQ(decoderUrl(entree), attendu) << entree;
}

TEST(RequeteHttp, JetonEtLongueur) {
    // Only "Bearer" and "bearer" followed by a space are recognised, then the spaces around the
    // token are dropped. Capitals throughout, a tab or no separator give an empty token.
    const std::pair<std::string, std::string> jetons[] = {
        {"Bearer abc", "abc"}, {"bearer   abc  ", "abc"}, {"Bearer ", ""},   {"Bearer", ""},
        {"BEARER abc", ""},    {"Basic abc", ""},         {"Bearerabc", ""}, {"Bearer\tabc", ""},
    };
    for (const auto& [valeur, attendu] : jetons) EXPECT_EQ(jetonBearer(valeur), attendu) << valeur;

    // One leading "+" is allowed, then digits only; a space, a sign or a letter makes the length
    // 0. Numbers above 4194304 are brought down to it, up to the largest 64-bit value. One more
    // than that overflows and counts as invalid, so it gives 0 and not the bound.
    const std::pair<std::string, std::uint64_t> longueurs[] = {
        {"12", 12},
        {"+12", 12},
        {"12a", 0},
        {"", 0},
        {"+", 0},
        {"-1", 0},
        {" 5", 0},
        {"007", 7},
        {"4194304", 4194304},
        {"4194305", 4194304},
        {"18446744073709551615", 4194304},
        {"18446744073709551616", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& [valeur, attendu] : longueurs) EXPECT_EQ(longueurContenu(valeur), attendu) << valeur;
}

TEST(RequeteHttp, RequetesBienFormees) {
    // Pieces of seven bytes make header lines and the start of the body fall across several reads.
    // The request also mixes header case, puts a space before a colon and includes a line without
    // one, which is ignored. Of the two lengths the last counts, so five of the eight body bytes
    // are kept.
    const auto requete = lireRequeteHttp(fluxMemoire(
        "post /api/wifi/login?x=1?y HTTP/1.1\r\nHost: a\r\nAuthorization: Basic z\r\nAUTHORIZATION :  Bearer tok \r\n"
        "Content-Length: 99\r\ncontent-length: 5\r\nSans deux points\r\n\r\n12345678",
        7));
    ASSERT_TRUE(requete);
    EXPECT_EQ(requete->methode, "POST");
    EXPECT_EQ(requete->chemin, "/api/wifi/login");
    // Only the first "?" separates the path from the query; the second belongs to the query.
    EXPECT_EQ(requete->requete, "x=1?y");
    EXPECT_EQ(requete->jeton, "tok");
    EXPECT_EQ(requete->corps, "12345");

    // The last authorization header counts, even when it is not a bearer.
    const auto autre =
        lireRequeteHttp(fluxMemoire("GET / HTTP/1.1\r\nAuthorization: Bearer a\r\nAuthorization: x\r\n\r\n"));
    ASSERT_TRUE(autre);
    EXPECT_EQ(autre->jeton, "");
}

TEST(RequeteHttp, CorpusDeRequetesMalFormees) {
    struct Cas {
        const char* nom;
        std::string octets;
        bool lue;
        std::string corps;
    };
    const std::string grandBloc = "GET / HTTP/1.1\r\nX: " + std::string(kMaxBlocEntetes, 'a') + "\r\n\r\n";
    // Nineteen bytes come before the run of "a" and four after it, so the whole block is one byte
    // shorter than kMaxBlocEntetes. The block above exceeds the bound by 23.
    const std::string blocAuMaximum = "GET / HTTP/1.1\r\nX: " + std::string(kMaxBlocEntetes - 24, 'a') + "\r\n\r\n";
    // A header block that is broken, unfinished or too large gives no request at all. A doubtful
    // body does not: ten bytes announced and three sent give "abc", and an unreadable length gives
    // an empty body. The request line needs two words, and lines must end in CR LF.
    const Cas cas[] = {
        {"vide", "", false, ""},
        {"sans ligne vide", "GET / HTTP/1.1\r\nHost: a\r\n", false, ""},
        {"fins de ligne LF seules", "GET / HTTP/1.1\n\n", false, ""},
        {"un seul mot", "GET\r\n\r\n", false, ""},
        {"ligne vide seule", "\r\n\r\n", false, ""},
        {"espaces seuls", "   \t \r\n\r\n", false, ""},
        {"bloc trop grand", grandBloc, false, ""},
        {"bloc au maximum", blocAuMaximum, true, ""},
        {"deux mots suffisent", "GET /\r\n\r\n", true, ""},
        {"corps plus court", "POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", true, "abc"},
        {"corps plus long", "POST /x HTTP/1.1\r\nContent-Length: 2\r\n\r\nabcdef", true, "ab"},
        {"sans longueur", "POST /x HTTP/1.1\r\n\r\nabcdef", true, ""},
        {"longueur invalide", "POST /x HTTP/1.1\r\nContent-Length: 12a\r\n\r\nabcdef", true, ""},
        {"octets nuls", std::string("GET /a") + '\0' + "b HTTP/1.1\r\n\r\n", true, ""},
        {"UTF-8 invalide", "GET /\xC3\x28 HTTP/1.1\r\nAuthorization: Bearer \xFF\r\n\r\n", true, ""},
    };
    for (const auto& c : cas) {
        const auto requete = lireRequeteHttp(fluxMemoire(c.octets));
        EXPECT_EQ(requete.has_value(), c.lue) << c.nom;
        if (requete && c.lue) {
            EXPECT_EQ(requete->corps, c.corps) << c.nom;
        }
    }
    const auto invalide = lireRequeteHttp(fluxMemoire("GET /\xC3\x28 HTTP/1.1\r\nAuthorization: Bearer \xFF\r\n\r\n"));
    ASSERT_TRUE(invalide);
    // C3 opens a two-byte character that "(" cannot complete, so C3 alone is replaced and the "("
    // is kept.
    EXPECT_EQ(invalide->chemin, "/\xEF\xBF\xBD(");
    EXPECT_EQ(invalide->jeton, "\xEF\xBF\xBD");
}

TEST(RequeteHttp, UnLecteurQuiEchoueArreteLaLecture) {
    int appels = 0;
    const auto requete = lireRequeteHttp([&](std::span<char>) -> long {
        ++appels;
        return -1;
    });
    EXPECT_FALSE(requete);
    // A negative result ends the reading at once, without a second try.
    EXPECT_EQ(appels, 1);

    // A body of 4 MiB and more is cut at the bound, read 4096 bytes at a time.
    const std::string gros = "POST /x HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n" + std::string(kMaxCorps + 10, 'z');
    const auto borne = lireRequeteHttp(fluxMemoire(gros));
    ASSERT_TRUE(borne);
    // The ten bytes beyond the bound are dropped and the request is still accepted.
    EXPECT_EQ(borne->corps.size(), kMaxCorps);
}

TEST(ReponseHttp, OctetsEcrits) {
    // Keys come out in alphabetical order, whatever order they were given in. Content-Length
    // counts bytes, not characters: "é" takes two, which makes 26.
    EXPECT_EQ(serialiserReponse(reponseJson(200, {{"ok", true}, {"b", 1}, {"a", "é"}})),
              "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 26\r\n"
              "Cache-Control: no-store\r\nConnection: close\r\nX-Frame-Options: DENY\r\n"
              "Content-Security-Policy: frame-ancestors 'none'\r\n\r\n{\"a\":\"é\",\"b\":1,\"ok\":true}");
    const std::pair<int, std::string> raisons[] = {
        {200, "OK"},
        {204, "No Content"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {409, "Conflict"},
        {500, "Internal Server Error"},
        {418, "Internal Server Error"},
    };
    // A code outside the list, here 418, gets the reason of a 500.
    for (const auto& [code, raison] : raisons) EXPECT_EQ(raisonStatut(code), raison) << code;
    EXPECT_EQ(reponseErreur(401, "Code PIN incorrect.").corps, R"({"erreur":"Code PIN incorrect.","ok":false})");
}

TEST(PageHoteWifi, MarqueurAvantChaqueFinDeHead) {
    const std::string meta(kMetaHoteWifi);
    EXPECT_EQ(marquerPageHoteWifi("<html><head></head><body></body></html>"),
              "<html><head>" + meta + "</head><body></body></html>");
    // Every closing head tag gets the marker, not only the first.
    EXPECT_EQ(marquerPageHoteWifi("a</head>b</head>"), "a" + meta + "</head>b" + meta + "</head>");
    EXPECT_EQ(marquerPageHoteWifi("<p>sans tete</p>"), "<p>sans tete</p>" + meta);
    // The tag is matched in lower case only, so this page is treated like one without a head and
    // the marker goes at the end.
    EXPECT_EQ(marquerPageHoteWifi("</HEAD>"), "</HEAD>" + meta);
}

TEST(AdresseLocale, PremiereAdresseUtilisableSinonBoucleLocale) {
    std::vector<std::string> sondees;
    // Plays five kinds of network: no answer, then a loopback, a link-local and an all-zero
    // address, then a usable one. The last return would serve any further target.
    const auto sonde = [&](std::string_view cible, std::uint16_t port) -> std::optional<AdresseIpv4> {
        EXPECT_EQ(port, 80);
        sondees.emplace_back(cible);
        if (cible == "192.168.1.1") return std::nullopt;
        if (cible == "192.168.0.1") return AdresseIpv4{127, 0, 0, 1};
        if (cible == "192.168.137.1") return AdresseIpv4{169, 254, 3, 4};
        if (cible == "192.168.43.1") return AdresseIpv4{0, 0, 0, 0};
        if (cible == "10.0.0.1") return AdresseIpv4{10, 0, 0, 42};
        return AdresseIpv4{8, 8, 8, 8};
    };
    EXPECT_EQ(adresseLocale(sonde), "10.0.0.42");
    // Targets are tried in this order, and probing stops at the first usable address.
    EXPECT_EQ(sondees,
              (std::vector<std::string>{"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1", "10.0.0.1"}));
    EXPECT_EQ(adresseLocale([](std::string_view, std::uint16_t) { return std::optional<AdresseIpv4>(); }), "127.0.0.1");
    // 169.255.x.x and 126.x are usable; only 169.254/16 and 127/8 are skipped.
    EXPECT_EQ(adresseLocale([](std::string_view, std::uint16_t) {
                  return std::optional(AdresseIpv4{169, 255, 0, 1});
              }),
              "169.255.0.1");
}

// Fifty addresses guessing one account's PIN every second, for hours, while its owner logs in now
// and then from the phone they use: at most sixty guesses are checked in any hour, all addresses
// together, and the owner, after three wrong PINs, is let in at once.
TEST(FreinIdentification, SoixanteEssaisParHeureEnToutEtLeProprietairePasse) {
    // prendreEssai answers 0 when a PIN may be checked, otherwise the milliseconds to wait. Time
    // is passed in, so three hours of attack run without any waiting.
    FreinIdentification frein;
    constexpr std::uint64_t kHeure = 3'600'000;
    std::uint64_t t = 1'000'000;
    ASSERT_EQ(frein.prendreEssai("marie", "10.0.0.7", t), 0u);  // the owner's phone, before the attack
    // This success, noted before the attack begins, is what the owner's address has and the fifty
    // guessing ones lack.
    frein.noterReussite("marie", "10.0.0.7");

    std::vector<std::uint64_t> verifiesParSeconde;
    // Three hours make 10800 rounds, with the simulated clock moving on by one second in each.
    for (std::uint64_t seconde = 0; seconde < 3 * kHeure / 1000; ++seconde, t += 1000) {
        std::uint64_t verifies = 0;
        // The comparison adds 1 for each guess let through and 0 for each refused.
        for (int a = 0; a < 50; ++a) verifies += frein.prendreEssai("marie", "10.0.1." + std::to_string(a), t) == 0;
        verifiesParSeconde.push_back(verifies);
        // True at seconds 600, 4200 and 7800, ten minutes into each hour, while the attack is
        // under way.
        if (seconde % 3600 == 600) {
            // Every hour the owner mistypes three times, then types the right PIN.
            for (int essai = 0; essai < 4; ++essai) {
                ASSERT_EQ(frein.prendreEssai("marie", "10.0.0.7", t), 0u) << seconde << " " << essai;
                if (essai == 3) frein.noterReussite("marie", "10.0.0.7");
            }
            // The owner's three wrong PINs count towards the sixty as well; the fourth try is the
            // right one and does not.
            verifiesParSeconde.back() += 3;
        }
        // The address used here is also one of those attacking the first account, so being held up
        // there must not spill over onto this one.
        EXPECT_EQ(frein.prendreEssai("paul", "10.0.1.1", t), 0u);  // another account is not held up
        frein.noterReussite("paul", "10.0.1.1");
    }
    std::uint64_t pireHeure = 0;
    // Slides a window of 3600 seconds forward a minute at a time. A burst spread over the end of
    // one hour and the start of the next is therefore counted whole.
    for (std::size_t debut = 0; debut + kHeure / 1000 <= verifiesParSeconde.size(); debut += 60) {
        std::uint64_t heure = 0;
        for (std::size_t s = debut; s < debut + kHeure / 1000; ++s) heure += verifiesParSeconde[s];
        pireHeure = std::max(pireHeure, heure);
    }
    EXPECT_LE(pireHeure, 60u);
    // Sweeping the million PINs at the rate of the last hour takes more than a year.
    std::uint64_t derniereHeure = 0;
    for (std::size_t s = verifiesParSeconde.size() - kHeure / 1000; s < verifiesParSeconde.size(); ++s)
        derniereHeure += verifiesParSeconde[s];
    // At sixty an hour, a million PINs take 16666 hours, against 8760 in a year. The divisor
    // cannot be zero, since the owner's three wrong PINs at second 7800 fall within the last hour.
    EXPECT_GT(1'000'000 / derniereHeure, 365u * 24u);

    // A guess refused says how long until the next may be checked: within one interval.
    const std::uint64_t attente = frein.prendreEssai("marie", "10.0.2.1", t);
    EXPECT_GT(attente, 0u);
    EXPECT_LE(attente, kIntervalleEssaiPinCompteMs);
    // The wait is rounded up, so 29001 ms is announced as 30 seconds and the user is never told to
    // come back too early. 400 ms gives 1, with "seconde" in the singular.
    EXPECT_EQ(messageBlocage(29'001),
              "Trop de tentatives de connexion pour cet identifiant. Réessayez dans 30 secondes.");
    EXPECT_EQ(messageBlocage(400), "Trop de tentatives de connexion pour cet identifiant. Réessayez dans 1 seconde.");
}

TEST(FichierEtatWifi, CheminSousLesDonneesLocales) {
    const auto environnement = [](const char* nom) -> std::optional<std::string> {
        if (std::string_view(nom) == "LOCALAPPDATA") return "/l";
        return std::nullopt;
    };
    // Separators and the accented letter each become one underscore, and spaces and dots at either
    // end are trimmed. An empty identifier, or one that climbs through parent folders, gives the
    // default one.
    const std::pair<std::string, std::string> cas[] = {
        {"com.korvel.scenarel", "/l/KORVEL/com.korvel.scenarel/wifi_state.json"},
        // The build identity's identifier, as the interface sends it.
        {"../../etc", "/l/KORVEL/com.korvel.scenarel/wifi_state.json"},
        {"a/b\\c", "/l/KORVEL/a_b_c/wifi_state.json"},
        {" ..x.. ", "/l/KORVEL/x/wifi_state.json"},
        {"é", "/l/KORVEL/_/wifi_state.json"},
        {"", "/l/KORVEL/com.korvel.scenarel/wifi_state.json"},
    };
    for (const auto& [identifiant, attendu] : cas)
        EXPECT_EQ(cheminEtatWifi(identifiant, environnement), std::filesystem::path(attendu)) << identifiant;
    // Without any of the variables there is no path at all, so callers must handle an empty
    // result.
    EXPECT_FALSE(cheminEtatWifi("x", [](const char*) { return std::optional<std::string>(); }));
}

TEST(FichierEtatWifi, LectureFiltreLesSessionsFinies) {
    WifiState etat;
    etat.revision = 10;
    // This session exists in memory only, and is there to show that a list read from the file
    // replaces the one in memory.
    etat.sessions = {json{{"token", "memoire"}}};
    appliquerEtatWifi(etat,
                      R"({"revision":7,"applied_op_uuids":["a",3,"b"],"sessions":[
                           {"token":"ok","expire_le_ms":2000},
                           {"token":"expiree","expire_le_ms":1000},
                           {"token":"revoquee","expire_le_ms":5000,"revoquee":true},
                           {"token":"texte","expire_le_ms":"9999"},
                           {"token":"revoquee-texte","expire_le_ms":5000,"revoquee":"oui"},
                           "pas un objet"]})",
                      1000);
    // The file says 7 but memory already holds 10: the revision never goes back.
    EXPECT_EQ(etat.revision, 10u);
    // The number 3 among the identifiers is skipped, and the texts around it are kept.
    EXPECT_EQ(etat.applied_op_uuids, (std::vector<std::string>{"a", "b"}));
    // At time 1000 a session ending at exactly 1000 is over. One whose end is a text, one revoked
    // with a true flag and an entry that is not an object are dropped as well.
    ASSERT_EQ(etat.sessions.size(), 2u);
    EXPECT_EQ(etat.sessions[0]["token"], "ok");
    EXPECT_EQ(etat.sessions[1]["token"], "revoquee-texte");
    // A flag that is not a boolean is not true: listing the sessions must not throw on it.
    EXPECT_EQ(sessionsActives(etat, 1000).size(), 2u);

    // The higher revision is taken, but "sessions" is not a list, so the two sessions in memory
    // stay.
    appliquerEtatWifi(etat, R"({"revision":12,"sessions":"x"})", 1000);
    EXPECT_EQ(etat.revision, 12u);
    EXPECT_EQ(etat.sessions.size(), 2u);
    // Empty, truncated, of the wrong type or with a negative revision: each of these leaves the
    // state as it was.
    for (const char* illisible : {"", "[1]", "{", "null", "{\"revision\":-4}"})
        appliquerEtatWifi(etat, illisible, 1000);
    EXPECT_EQ(etat.revision, 12u);
    EXPECT_EQ(serialiserEtatWifi(WifiState{}), R"({"applied_op_uuids":[],"mutations":[],"revision":1,"sessions":[]})");
}

TEST(SessionsWifi, JetonAleatoireEnHexadecimal) {
    const std::string a = nouveauJeton(&octetsAleatoiresSysteme);
    const std::string b = nouveauJeton(&octetsAleatoiresSysteme);
    // Two hexadecimal digits for each of 32 random bytes.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    // A predictable source shows the encoding: bytes 0, 8, 16 and 24 give 00, 08, 10 and 18, with
    // the leading zeros kept.
    EXPECT_EQ(nouveauJeton([](std::span<std::uint8_t> o) {
                  for (std::size_t i = 0; i < o.size(); ++i) o[i] = static_cast<std::uint8_t>(i * 8);
                  return true;
              }).substr(0, 8),
              "00081018");
    // When the random source fails, no token is made from the unfilled bytes; the caller gets an
    // exception.
    EXPECT_THROW(nouveauJeton([](std::span<std::uint8_t>) { return false; }), std::runtime_error);
    EXPECT_TRUE(egauxEnTempsConstant("abc", "abc"));
    EXPECT_FALSE(egauxEnTempsConstant("abc", "abd"));
    // Texts of different lengths are unequal even when one begins with the other.
    EXPECT_FALSE(egauxEnTempsConstant("abc", "abcd"));
    EXPECT_FALSE(egauxEnTempsConstant("", "a"));
}

// A body is counted before it is built: the shapes that take the most memory once parsed are read
// as the empty object past the bound, whatever their size in bytes.
TEST(ValeursJson, UnCorpsEstBorneEnNoeuds) {
    // Builds an object whose single key holds a list of identical elements, the shape that packs
    // in the most values.
    const auto liste = [](std::size_t elements, const std::string& element) {
        std::string texte = "{\"l\":[";
        for (std::size_t i = 0; i < elements; ++i) texte += (i ? "," : "") + element;
        return texte + "]}";
    };
    // Builds an object with many keys, each with the value 0, so every entry costs two counted
    // items.
    const auto cles = [](std::size_t nombre) {
        std::string texte = "{";
        for (std::size_t i = 0; i < nombre; ++i) texte += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
        return texte + "}";
    };
    // The object, its key "l" and the list take three of the values and keys counted.
    const std::size_t place = kNoeudsCorpsMax - 3;
    struct Cas {
        std::string texte;
        bool lu;
    };
    // Each shape is tried at the bound and just past it. The long text shows that the count
    // ignores size in bytes.
    const std::vector<Cas> cas = {
        {liste(place, "{}"), true},
        {liste(place + 1, "{}"), false},
        {liste(place, "0"), true},
        {liste(place + 1, "0"), false},
        {cles((kNoeudsCorpsMax - 1) / 2), true},  // the object, then a key and its value for each
        {cles((kNoeudsCorpsMax - 1) / 2 + 1), false},
        {"{\"t\":\"" + std::string(4'000'000, 'x') + "\"}", true},  // a long text is one value
    };
    // Every text here has at least one key, so getting the empty object back can only mean a
    // refusal.
    for (const auto& c : cas)
        EXPECT_EQ(lireObjetCorps(c.texte) != json::object(), c.lu) << c.texte.substr(0, 24) << " " << c.texte.size();
    EXPECT_EQ(lireObjetCorps(std::string(kProfondeurJsonMax + 1, '[')), json::object());
}

TEST(ValeursJson, LectureSansExceptionEtProfondeurBornee) {
    // One value of each kind, to show that a reader asked for the wrong kind answers with an empty
    // or false result instead of throwing.
    const json objet = {{"t", "x"}, {"n", 5}, {"neg", -1}, {"f", 2.0}, {"b", true}, {"s", "true"}};
    EXPECT_EQ(texteDe(objet, "t"), "x");
    EXPECT_EQ(texteDe(objet, "n"), "");
    EXPECT_EQ(texteDe(json::array(), "t"), "");
    EXPECT_TRUE(vraiDe(objet, "b"));
    // The text "true" is not the boolean.
    EXPECT_FALSE(vraiDe(objet, "s"));
    EXPECT_EQ(entierNonNegatifDe(objet, "n"), 5u);
    EXPECT_FALSE(entierNonNegatifDe(objet, "neg"));
    // 2.0 is a whole number but is stored as floating point, so it is refused.
    EXPECT_FALSE(entierNonNegatifDe(objet, "f"));
    EXPECT_EQ(lireObjetJson("[1]"), json::object());
    // Brackets inside a text are read as text and not as nesting.
    EXPECT_EQ(lireObjetJson("{\"a\":\"[[[[\"}"), json({{"a", "[[[["}}));
    // This nesting is allowed, as the next check shows; the empty object comes back because the
    // document is a list.
    EXPECT_EQ(lireObjetJson(std::string(kProfondeurJsonMax, '[') + std::string(kProfondeurJsonMax, ']')),
              json::object());
    EXPECT_TRUE(lireJsonBorne(std::string(kProfondeurJsonMax, '[') + std::string(kProfondeurJsonMax, ']')));
    // One level past the bound is refused although the brackets are balanced, so depth alone
    // decides.
    EXPECT_FALSE(lireJsonBorne(std::string(kProfondeurJsonMax + 1, '[') + std::string(kProfondeurJsonMax + 1, ']')));
    // The input is in milliseconds since 1970 and the result is in UTC; the last three digits
    // become the fraction, written as .000 when zero.
    EXPECT_EQ(horodatageIso(1'800'000'000'123), "2027-01-15T08:00:00.123Z");
    EXPECT_EQ(horodatageIso(0), "1970-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace korvel
