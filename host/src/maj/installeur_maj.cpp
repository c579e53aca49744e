/*
 * Takes an installer from an address to a launched program, stopping at the first step that fails.
 * The address and the form of the expected hash are checked before the disk or the network is
 * touched. The transfer then streams into a file, which is read back whole for the size, signature
 * and SHA-256 checks, and only a match reaches the launcher. Progress goes to the page during the
 * transfer, and the same page link tells the transfer to stop once the page is closed.
 */
#include "maj/installeur_maj.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "commun/erreur_systeme.hpp"
#include "commun/texte_utf8.hpp"
#include "cryptographie/cryptographie.hpp"
#include "fichiers/nom_propre.hpp"
#include "fichiers/ouverture_externe.hpp"
#include "maj/adresses_maj.hpp"
#include "systeme/fichier_c.hpp"

namespace korvel {

using nlohmann::json;

namespace {

constexpr std::string_view kDossierEditeur = "KORVEL";
constexpr std::string_view kSousDossierMaj = "updates";

Refus refusAvecSysteme(std::string_view message, std::string_view texteSysteme) {
    return refuser(avecTexteSysteme(message, texteSysteme));
}

// The `error_code` overload does not throw, and a file that is already absent is no error, so this
// can be called whether or not anything was written.
void supprimer(const std::filesystem::path& chemin) {
    std::error_code ignore;
    std::filesystem::remove(chemin, ignore);
}

Resultat<std::string> lireFichierEntier(const std::filesystem::path& chemin) {
    // Binary mode keeps the bytes exactly as stored; newline translation on Windows would change
    // the hash.
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) return refuser(erreurPosix("open", errno).texte());
    std::string contenu{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
    if (flux.bad()) return refuser(erreurPosix("read", errno).texte());
    return contenu;
}

// Shows the transfer on the page's bar without sending it every piece the network delivers.
class ProgressionPage {
public:
    explicit ProgressionPage(std::shared_ptr<LiaisonPage> page) : page_(std::move(page)) {}

    // The first call always passes, then calls less than 200 ms after the last one sent are
    // dropped: at 0, 150 and 210 ms, the page hears of 0 and 210. The steady clock keeps a change
    // of system time from freezing the bar.
    void signaler(std::uint64_t recu, std::uint64_t total) {
        const auto maintenant = std::chrono::steady_clock::now();
        if (dernier_ && maintenant - *dernier_ < kIntervalProgression) return;
        dernier_ = maintenant;
        emettre(recu, total);
    }
    // Skips the interval, since the last piece may have been dropped by it, and gives the size as
    // its own total so the bar fills even when the server never announced one.
    void terminer(std::uint64_t taille) { emettre(taille, taille); }

private:
    void emettre(std::uint64_t recu, std::uint64_t total) const {
        page_->emettre(std::string(kEvenementProgression), {{"recu_octets", recu}, {"total_octets", total}});
    }

    std::shared_ptr<LiaisonPage> page_;
    std::optional<std::chrono::steady_clock::time_point> dernier_;
};

// Closes the file on the early returns, where the result of closing no longer matters.
struct FermerFichier {
    void operator()(std::FILE* fichier) const { std::fclose(fichier); }
};

// The installer written to `chemin`; a refusal is the message for the user, and any file left
// after a failed transfer is the caller's to delete.
Resultat<std::uint64_t> telechargerVers(const std::filesystem::path& chemin, const std::string& url,
                                        const ServicesMaj& services) {
    std::unique_ptr<std::FILE, FermerFichier> fichier(ouvrirFichierC(chemin, "wb"));
    if (!fichier) return refusAvecSysteme(kMessageTelechargementImpossible, erreurPosix("fopen", errno).texte());

    ProgressionPage progression(services.page);
    std::uint64_t taille = 0;
    // With `echecSurErreurHttp`, an HTTP error page ends as a failed transfer instead of being
    // saved as the installer.
    DemandeTransfert demande{
        .url = url, .limite = services.reseau.limiteTelechargement, .entetes = {}, .echecSurErreurHttp = true};
    demande.recevoir = [&](std::string_view morceau) {
        taille += morceau.size();
        // A short write, as on a full disk, returns false and so stops the transfer.
        return std::fwrite(morceau.data(), 1, morceau.size(), fichier.get()) == morceau.size();
    };
    demande.abandonner = [page = services.page] { return page->fermee(); };
    demande.progression = [&](std::uint64_t recu, std::uint64_t total) { progression.signaler(recu, total); };

    const auto reponse = transfererHttps(services.reseau, demande);
    if (!reponse.demarre) return refusAvecSysteme(kMessageTelechargementImpossible, reponse.erreur);
    // A write that only fails when the last buffer reaches the disk (a full disk) fails here.
    const bool ecrit = std::fclose(fichier.release()) == 0;
    // Tested after the close, so the file is no longer open when the caller deletes it; `release`
    // above kept the deleter from closing it a second time.
    if (!reponse.erreur.empty() || !ecrit) return refuser(std::string(kMessageTelechargementInterrompu));
    progression.terminer(taille);
    return taille;
}

}  // namespace

std::filesystem::path dossierMisesAJour(const LectureEnvironnement& env) {
    const auto base = dossierDonneesLocales(env).value_or(dossierTemporaire(env));
    return base / kDossierEditeur / kSousDossierMaj;
}

std::string nomInstalleur(std::string_view brut) {
    std::string nom = nettoyerNom(brut, kNomInstalleurParDefaut);
    // The lowercase copy serves the comparison only: `Setup.EXE` stays as it is, while `setup.msi`
    // becomes `setup.msi.exe`.
    if (!enMinusculesAscii(nom).ends_with(kExtensionInstalleur)) nom += kExtensionInstalleur;
    return nom;
}

Resultat<json> telechargerEtLancerInstalleur(const DemandeInstalleur& demande, const ServicesMaj& services) {
    if (!adresseTelechargementAutorisee(demande.url, services.reseau.hoteSite))
        return refuser(std::string(kMessageTelechargementRefuse));
    // Trimmed and lowercased because the comparison below is exact and relies on `enHexadecimal`
    // writing lowercase. Only the length is checked here; 64 characters that are not hexadecimal
    // fail later, as a mismatch.
    const std::string attendu = enMinusculesAscii(rognerEspaces(demande.sha256Attendu));
    if (attendu.size() != kLongueurSha256Hex) return refuser(std::string(kMessageEmpreinteInvalide));

    const auto dossier = dossierMisesAJour(services.environnement);
    std::error_code erreur;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dossier, erreur);
    if (erreur) return refusAvecSysteme(kMessageDossierInaccessible, erreur.message());
    const auto chemin = dossier / nomInstalleur(demande.nomFichier);
    // Clears what an earlier download left under the same name.
    supprimer(chemin);

    const auto telecharge = telechargerVers(chemin, demande.url, services);
    if (!telecharge) {
        supprimer(chemin);
        return refuser(telecharge.message());
    }
    // Read back from the disk, so the checks cover what was stored rather than the pieces as they
    // arrived.
    const auto contenu = lireFichierEntier(chemin);
    if (!contenu) return refusAvecSysteme(kMessageLectureImpossible, contenu.message());
    const std::string& octets = contenu.valeur();
    // 1023 bytes are refused and 1024 go on to the signature test.
    if (octets.size() < kTailleMinInstalleur || !octets.starts_with(kSignatureExecutable)) {
        supprimer(chemin);
        return refuser(std::string(kMessageInstalleurInvalide));
    }
    const std::string empreinte = enHexadecimal(sha256(octets));
    if (empreinte != attendu) {
        supprimer(chemin);
        return refuser(std::string(kMessageEmpreinteRefusee));
    }
    // The launcher returns an error object that converts to true on failure, so entering this
    // branch means nothing was launched.
    if (const auto echec = services.lanceur(commandeLancementInstalleur(texteUtf8(chemin))))
        return refusAvecSysteme(kMessageLancementImpossible, echec.texte());
    return json{{"ok", true}, {"path", texteUtf8(chemin)}, {"sha256", empreinte}, {"message", kMessageInstalleurLance}};
}

}  // namespace korvel
