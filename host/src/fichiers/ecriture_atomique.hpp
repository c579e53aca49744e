#pragma once
// Replacing a file's whole content so that its name only ever shows the previous file or the
// complete new one: the bytes go to a temporary file beside it, reach the disk, and the temporary
// file is then renamed over the final name. A crash or a full disk leaves at worst a hidden
// temporary file, never a truncated document under the user's name.
#include <filesystem>
#include <string_view>

#include "commun/erreur_systeme.hpp"

namespace korvel {

// Hidden names of the temporary files, so that a leftover one stays out of the user's way.
inline constexpr std::string_view kPrefixeTemporaire = ".korvel-";
inline constexpr std::string_view kSuffixeTemporaire = ".partiel";

// Whether the new content is flushed to the disk before the rename. Without it the replacement is
// still whole for anyone reading after a crash of the program, and costs no disk wait: meant for
// small state files rewritten many times a second, whose loss in a power cut is harmless.
enum class Durabilite { Disque, Processus };

// Empty on success, else the call that failed and its error; on failure the temporary file is
// removed and an existing file under `chemin` is left as it was.
ErreurSysteme remplacerFichier(const std::filesystem::path& chemin, std::string_view octets,
                               Durabilite durabilite = Durabilite::Disque);

}  // namespace korvel
