/*
 * Converts text between UTF-8 and UTF-16 through the system, each way measuring first and then
 * filling a string of that size.
 */
#include "platform/windows/utf16.hpp"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace korvel {

std::wstring enUtf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The system takes lengths as int; a longer text would be cut or turned negative by the cast,
    // so it throws instead.
    if (utf8.size() > INT_MAX) throw std::length_error("texte trop long pour Windows");
    const int longueur = static_cast<int>(utf8.size());
    const int taille = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), longueur, nullptr, 0);
    std::wstring sortie(static_cast<std::size_t>(taille), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), longueur, sortie.data(), taille);
    return sortie;
}

std::string depuisUtf16(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    if (utf16.size() > INT_MAX) throw std::length_error("texte trop long pour Windows");
    const int longueur = static_cast<int>(utf16.size());
    const int taille = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), longueur, nullptr, 0, nullptr, nullptr);
    // Sizes differ between the two forms: "é" is one UTF-16 unit but two bytes here.
    std::string sortie(static_cast<std::size_t>(taille), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), longueur, sortie.data(), taille, nullptr, nullptr);
    return sortie;
}

}  // namespace korvel
