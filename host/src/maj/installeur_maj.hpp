#pragma once
// Downloading the installer the page chose, checking it and handing it to the system. Every file
// that fails a check is deleted at once, so the updates folder only ever keeps a verified
// installer.
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commun/resultat.hpp"
#include "maj/services_maj.hpp"

namespace korvel {

inline constexpr std::string_view kNomInstalleurParDefaut = "korvel-update-setup.exe";
inline constexpr std::string_view kExtensionInstalleur = ".exe";
// A Windows executable starts with these two bytes, and no real installer is smaller.
inline constexpr std::string_view kSignatureExecutable = "MZ";
inline constexpr std::size_t kTailleMinInstalleur = 1024;
inline constexpr std::size_t kLongueurSha256Hex = 64;
// Often enough for a moving bar, rarely enough not to flood the page.
inline constexpr std::chrono::milliseconds kIntervalProgression{200};
// The page listens for it on `window`; its detail is {"recu_octets", "total_octets"}, the total
// being 0 while the server has not said.
inline constexpr std::string_view kEvenementProgression = "korvel-maj-progression";

inline constexpr std::string_view kMessageTelechargementRefuse =
    "Destination de téléchargement non autorisée (UNI-33).";
inline constexpr std::string_view kMessageEmpreinteInvalide = "Empreinte SHA-256 attendue invalide.";
inline constexpr std::string_view kMessageDossierInaccessible = "Dossier updates inaccessible :";
inline constexpr std::string_view kMessageTelechargementImpossible = "Téléchargement impossible :";
inline constexpr std::string_view kMessageTelechargementInterrompu =
    "Téléchargement interrompu. Appuyez sur Réessayer.";
inline constexpr std::string_view kMessageLectureImpossible = "Lecture du fichier impossible :";
inline constexpr std::string_view kMessageInstalleurInvalide =
    "Installeur invalide supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kMessageEmpreinteRefusee =
    "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kMessageLancementImpossible = "Ouverture de l'installeur impossible :";
inline constexpr std::string_view kMessageInstalleurLance =
    "Installeur Windows vérifié (SHA-256 conforme) et lancé. Vos données restent intactes sur cet ordinateur.";

struct DemandeInstalleur {
    std::string url;
    std::string nomFichier;
    std::string sha256Attendu;
};

// The local data folder (LOCALAPPDATA, else the Linux data folder), else the temporary folder,
// joined with "KORVEL" and "updates".
std::filesystem::path dossierMisesAJour(const LectureEnvironnement& env);

// The name cleaned like any file name from the page, with ".exe" added unless it already ends so
// (in any letter case).
std::string nomInstalleur(std::string_view brut);

// {"ok": true, "path", "sha256", "message"} once the verified installer was handed to the system;
// every failure is a refusal with the sentence the user reads.
Resultat<nlohmann::json> telechargerEtLancerInstalleur(const DemandeInstalleur& demande, const ServicesMaj& services);

}  // namespace korvel
