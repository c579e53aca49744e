#pragma once
// Paths cross into the program's own text (JSON, messages, the page) as UTF-8 on every system.
// std::filesystem::path(std::string) and path::string() use the ANSI code page on Windows, which
// turns a user folder "Hélène" into "HÃ©lÃ¨ne": every conversion between a path and a text goes
// through these two functions instead.
#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

inline std::filesystem::path cheminUtf8(std::string_view texte) {
    return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

inline std::string texteUtf8(const std::filesystem::path& chemin) {
    const std::u8string texte = chemin.u8string();
    return std::string(texte.begin(), texte.end());
}

}  // namespace korvel
