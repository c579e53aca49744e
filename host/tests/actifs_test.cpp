/*
 * Tests how Brotli-compressed files are found, decompressed, typed and served. The first tests
 * compare the built table with the files under KORVEL_DIST, so they depend on what that folder
 * holds. The path tests send requests through `servirActif`, with the built table and then with a
 * small one made here, whose lookup function is passed as second argument. The rest check the type
 * chosen from a path or content, the security header with its script hashes, and percent decoding.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "actifs/brotli.hpp"
#include "actifs/politique_securite.hpp"
#include "actifs/service_actifs.hpp"
#include "actifs/type_contenu.hpp"
#include "commun/pourcents.hpp"

namespace korvel {
namespace {

// The leading slash is cut because joining an absolute path would replace KORVEL_DIST:
// "/index.html" becomes "index.html". A file that cannot be opened reads as empty.
std::string lireFichierDist(const std::string& cle) {
    std::ifstream entree(std::filesystem::path(KORVEL_DIST) / cle.substr(1), std::ios::binary);
    return {std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
}

TEST(TableActifs, ChaqueEntreeSeDecompresseEnSonFichierDOrigine) {
    ASSERT_FALSE(toutesLesEntreesActifs().empty());
    for (const auto& entree : toutesLesEntreesActifs()) {
        const auto contenu = decompresserBrotli(entree.donneesBrotli);
        ASSERT_TRUE(contenu) << entree.cle;
        EXPECT_EQ(*contenu, lireFichierDist(std::string(entree.cle))) << entree.cle;
        // Compares addresses: the lookup must return this very entry, which also shows that no two
        // entries share a key.
        EXPECT_EQ(chercherEntreeActif(entree.cle), &entree) << entree.cle;
    }
}

TEST(TableActifs, LaRechercheEstExacte) {
    EXPECT_NE(chercherEntreeActif("/index.html"), nullptr);
    for (const char* absent : {"/index.htm", "/INDEX.HTML", "index.html", "/index.html/", "", "/"})
        EXPECT_EQ(chercherEntreeActif(absent), nullptr) << absent;
    // A key that is a prefix of a real key, without its terminating zero, must not match.
    const std::string cle = "/index.html";
    // The view covers "/index" while the buffer goes on with ".html", so a lookup that ignored the
    // length would wrongly match.
    EXPECT_EQ(chercherEntreeActif(std::string_view(cle.data(), 6)), nullptr);
}

TEST(TableActifs, LesIconesEtLogosAttendusSontPresents) {
    for (const char* nom : {"accueil", "menu", "recherche", "code-qr", "mode-sombre", "parametres"})
        EXPECT_NE(chercherEntreeActif(std::string("/icones/") + nom + ".svg"), nullptr) << nom;
    for (const char* chemin :
         {"/favicon.svg", "/favicon.ico", "/favicon-16x16.png", "/favicon-32x32.png", "/favicon-48x48.png",
          "/apple-touch-icon.png", "/icon-192.png", "/icon-256.png", "/icon-512.png", "/medias/logos/favicon.svg",
          "/medias/logos/logo-scenarel-hdr.svg", "/medias/logos/logo-scenarel-512.png", "/pont-hote.js"})
        EXPECT_NE(chercherEntreeActif(chemin), nullptr) << chemin;
}

TEST(ServiceActifs, ResoutLesCheminsAvecLesReplis) {
    struct Cas {
        const char* requete;
        const char* cleAttendue;
        const char* typeAttendu;
    };
    // Three rules show here: a trailing slash is ignored, "%65" is decoded to "e", and a path with
    // no entry gets the page. "/icones/menu" gets the page too, since ".svg" is not tried.
    const Cas cas[] = {
        {"/", "/index.html", "text/html; charset=utf-8"},
        {"", "/index.html", "text/html; charset=utf-8"},
        {"/index.html", "/index.html", "text/html; charset=utf-8"},
        {"/rejoindre-equipe/", "/index.html", "text/html; charset=utf-8"},
        {"/rejoindre-equipe/123456", "/index.html", "text/html; charset=utf-8"},
        {"/parametres", "/index.html", "text/html; charset=utf-8"},
        {"/icones/menu", "/index.html", "text/html; charset=utf-8"},
        {"/icones/menu.svg", "/icones/menu.svg", "image/svg+xml"},
        {"/icones/menu.svg/", "/icones/menu.svg", "image/svg+xml"},
        {"/icones/m%65nu.svg", "/icones/menu.svg", "image/svg+xml"},
        {"/favicon.ico", "/favicon.ico", "image/x-icon"},
        {"/icon-192.png", "/icon-192.png", "image/png"},
        {"/pont-hote.js", "/pont-hote.js", "text/javascript; charset=utf-8"},
        {"/medias/logos/logo-scenarel-hdr.svg", "/medias/logos/logo-scenarel-hdr.svg", "image/svg+xml"},
    };
    for (const auto& c : cas) {
        const auto actif = servirActif(c.requete);
        ASSERT_TRUE(actif) << c.requete;
        EXPECT_EQ(actif->cle, c.cleAttendue) << c.requete;
        EXPECT_EQ(actif->type, c.typeAttendu) << c.requete;
    }
}

// A small table of our own shows the ".html" and "/index.html" fallbacks that the build output
// does not exercise.
std::string compresserBrotli(const std::string& texte) {
    std::string sortie(BrotliEncoderMaxCompressedSize(texte.size()), '\0');
    // Holds the buffer's capacity going in and the compressed length coming out, which is why the
    // string is cut to it afterwards.
    std::size_t taille = sortie.size();
    BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, texte.size(), reinterpret_cast<const std::uint8_t*>(texte.data()),
                          &taille, reinterpret_cast<std::uint8_t*>(sortie.data()));
    sortie.resize(taille);
    return sortie;
}

const EntreeActif* chercherDansPetiteTable(std::string_view cle) {
    // Built once on first use and kept for the rest of the run, because the entries returned point
    // into it.
    static const auto entrees = [] {
        std::map<std::string, std::pair<std::string, EntreeActif>, std::less<>> table;
        for (const auto& [chemin, contenu] :
             std::map<std::string, std::string>{{"/index.html", "<!doctype html><p>page</p>"},
                                                {"/aide.html", "<html>aide</html>"},
                                                {"/guide/index.html", "<html>guide</html>"},
                                                {"/donnees", "{\"a\":1}"}}) {
            // The compressed bytes and the entry that refers to them live in the same map node,
            // which stays put when other keys are added or the map is moved.
            auto& [donnees, entree] = table[chemin];
            donnees = compresserBrotli(contenu);
            // Taken from the stored key and not from `chemin`, which belongs to a temporary map
            // gone after the loop.
            entree.cle = table.find(chemin)->first;
            entree.donneesBrotli = {reinterpret_cast<const std::uint8_t*>(donnees.data()), donnees.size()};
        }
        return table;
    }();
    const auto trouve = entrees.find(cle);
    return trouve == entrees.end() ? nullptr : &trouve->second.second;
}

TEST(ServiceActifs, ReplisHtmlEtIndexDeDossier) {
    struct Cas {
        const char* requete;
        const char* cleAttendue;
        const char* typeAttendu;
    };
    // "/aide" has no entry, so "/aide.html" is used; "/guide" has neither, so "/guide/index.html"
    // serves it. "/donnees" matches as it stands and, lacking an extension, gets its type from its
    // content.
    const Cas cas[] = {
        {"/aide", "/aide.html", "text/html; charset=utf-8"},
        {"/guide", "/guide/index.html", "text/html; charset=utf-8"},
        {"/guide/", "/guide/index.html", "text/html; charset=utf-8"},
        {"/donnees", "/donnees", "application/json"},
        {"/inconnu/chemin", "/index.html", "text/html; charset=utf-8"},
    };
    for (const auto& c : cas) {
        const auto actif = servirActif(c.requete, &chercherDansPetiteTable);
        ASSERT_TRUE(actif) << c.requete;
        EXPECT_EQ(actif->cle, c.cleAttendue) << c.requete;
        EXPECT_EQ(actif->type, c.typeAttendu) << c.requete;
    }
    EXPECT_EQ(servirActif("/guide", &chercherDansPetiteTable)->contenu, "<html>guide</html>");
}

TEST(ServiceActifs, SansPageNiEntreeRienNEstServi) {
    // Even the last fallback, "/index.html", is absent, so the result must be empty rather than a
    // blank page.
    EXPECT_FALSE(servirActif("/", [](std::string_view) -> const EntreeActif* { return nullptr; }));
}

TEST(TypeContenu, DeLExtensionSinonDuContenu) {
    struct Cas {
        const char* chemin;
        const char* contenu;
        const char* type;
    };
    // A known extension decides, whatever its case; otherwise the content does, with leading
    // spaces skipped before "<svg". In "/point.dans/le-dossier" the dot belongs to a folder, so it
    // starts no extension and the control bytes give the binary type.
    const Cas cas[] = {
        {"/a.CSS", "", "text/css; charset=utf-8"},
        {"/a.json", "", "application/json"},
        {"/a.woff2", "", "font/woff2"},
        {"/sans-extension", "<!DOCTYPE html><html>", "text/html; charset=utf-8"},
        {"/sans-extension", "  <svg xmlns='x'/>", "image/svg+xml"},
        {"/sans-extension", "\x89PNG\r\n\x1a\nxx", "image/png"},
        {"/sans-extension", "{\"a\":1}", "application/json"},
        {"/sans-extension", "bonjour", "text/plain; charset=utf-8"},
        {"/point.dans/le-dossier", "\x01\x02", "application/octet-stream"},
        {"/inconnue.xyz", "texte", "text/plain; charset=utf-8"},
    };
    for (const auto& c : cas) EXPECT_EQ(typeContenu(c.chemin, c.contenu), c.type) << c.chemin << " " << c.contenu;
}

TEST(PolitiqueSecurite, EnTeteSurLeHtmlSeulement) {
    const std::string politique = "default-src 'self'";
    const auto page = servirActif("/");
    const auto icone = servirActif("/icones/menu.svg");
    const auto script = servirActif("/pont-hote.js");
    ASSERT_TRUE(page && icone && script);
    EXPECT_EQ(entetesActif(*page, politique), (EntetesHttp{{"Content-Security-Policy", politique}}));
    EXPECT_TRUE(entetesActif(*icone, politique).empty());
    EXPECT_TRUE(entetesActif(*script, politique).empty());
}

TEST(PolitiqueSecurite, AjouteLesHachagesDesScriptsInjectes) {
    // Reference value computed with: printf 'alert(1)' | openssl dgst -sha256 -binary | base64
    EXPECT_EQ(sourceHachageScript("alert(1)"), "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
    const std::string hachages[] = {"'sha256-abc='"};
    // In CSP a `script-src` replaces `default-src` for scripts, so the new directive must repeat
    // 'self' and data: before the hash, or those sources would stop working.
    EXPECT_EQ(politiqueSecuriteEntete("default-src 'self' data:; img-src 'self'", hachages),
              "default-src 'self' data:; img-src 'self'; script-src 'self' data: 'sha256-abc='");
}

TEST(DecodagePourcents, OctetsEtEchappementsInvalides) {
    EXPECT_EQ(decoderPourcents("/rejoindre%2Dequipe"), "/rejoindre-equipe");
    EXPECT_EQ(decoderPourcents("/r%C3%A9p%C3%A9tition"), "/répétition");
    // An incomplete or non-hexadecimal escape is kept as written, not dropped or rejected.
    EXPECT_EQ(decoderPourcents("/a%2"), "/a%2");
    EXPECT_EQ(decoderPourcents("/a%zz"), "/a%zz");
    EXPECT_EQ(decoderPourcents("/a+b"), "/a+b");
    // Only a plus written as such becomes a space: the one decoded from "%2B" must stay "+".
    EXPECT_EQ(decoderPourcents("a+b%2B", PlusDansUrl::Espace), "a b+");
}

}  // namespace
}  // namespace korvel
