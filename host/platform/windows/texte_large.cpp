/*
 * Converts text between UTF-8 and UTF-16, each way with one system call to measure and a second to
 * fill a string of exactly that size.
 */
#include "texte_large.hpp"

#include <windows.h>

namespace korvel {

std::wstring versUtf16(std::string_view texte) {
    // The system call fails on a zero length, so empty text returns first.
    if (texte.empty()) return {};
    const int taille = MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    std::wstring resultat(static_cast<std::size_t>(taille), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(), taille);
    return resultat;
}

std::string versUtf8(std::wstring_view texte) {
    if (texte.empty()) return {};
    const int taille =
        WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0, nullptr, nullptr);
    // The given length excludes any terminator, so none is counted here.
    std::string resultat(static_cast<std::size_t>(taille), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(), taille, nullptr,
                        nullptr);
    return resultat;
}

}  // namespace korvel
