#pragma once
// The temporary file an atomic replacement writes first, beside the final one (a rename only
// stays atomic within one folder). Each system's replacement draws its names here.
#include <filesystem>

namespace korvel {

// Two programs saving in the same folder at the same moment draw different names; a clash is only
// retried a few times, since a persistent one means something else creates these names.
inline constexpr int kTentativesNomTemporaire = 8;

// A new hidden name in `dossier`, with a random part.
std::filesystem::path cheminTemporaireVoisin(const std::filesystem::path& dossier);

// The folder of `chemin`, or the current folder for a bare name.
std::filesystem::path dossierDe(const std::filesystem::path& chemin);

}  // namespace korvel
