#pragma once
// Saving a file the page produced (PDF, CSV, backup) into the application's folder of the user's
// Documents, and optionally opening it with its default program.
#include <filesystem>
#include <string>
#include <string_view>

#include "commun/resultat.hpp"
#include "systeme/dossiers.hpp"
#include "systeme/lanceur_processus.hpp"

namespace korvel {

inline constexpr std::string_view kSousDossierDocuments = "Documents";
inline constexpr std::string_view kMessageCreationDossierImpossible = "Création dossier impossible :";
inline constexpr std::string_view kMessageEcritureImpossible = "Écriture fichier impossible :";

struct DemandeEnregistrement {
    std::string dossierApp;
    std::string nomFichier;
    std::string contenuBase64;
    bool ouvrirApres = false;
};

// The system's Documents folder (Windows); else the user's folder joined with "Documents"
// (USERPROFILE, else HOME on Linux); else the local data folder as it is (LOCALAPPDATA, else
// XDG_DATA_HOME); else the temporary folder.
std::filesystem::path dossierCibleEnregistrement(const LectureEnvironnement& env, const DossierConnu& documents);

// The full path of the written file. Nothing is written when the content does not decode; a failed
// opening afterwards does not undo the save.
Resultat<std::filesystem::path> enregistrerFichierLocal(const DemandeEnregistrement& demande,
                                                        const LectureEnvironnement& env, const DossierConnu& documents,
                                                        const LanceurProcessus& lanceur);

}  // namespace korvel
