#pragma once
// A C stream on a path: fopen takes ANSI bytes on Windows, where only the wide call reaches every
// name the user's folders can have.
#include <cstdio>
#include <filesystem>
#include <string>

namespace korvel {

inline std::FILE* ouvrirFichierC(const std::filesystem::path& chemin, const char* mode) {
#ifdef _WIN32
    const std::string texte(mode);
    return ::_wfopen(chemin.c_str(), std::wstring(texte.begin(), texte.end()).c_str());
#else
    return std::fopen(chemin.c_str(), mode);
#endif
}

}  // namespace korvel
