#include "platform/windows/ligne_commande.hpp"

namespace korvel {

namespace {

void ajouterArgument(std::wstring& ligne, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        ligne += argument;
        return;
    }
    ligne += L'"';
    std::size_t barres = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++barres;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        if (c == L'"') barres = 2 * barres + 1;
        ligne.append(barres, L'\\');
        barres = 0;
        ligne += c;
    }
    // Before the closing quote too, or it would be read as escaped.
    ligne.append(2 * barres, L'\\');
    ligne += L'"';
}

}  // namespace

std::wstring ligneCommandeWindows(const std::vector<std::wstring>& arguments) {
    std::wstring ligne;
    for (const auto& argument : arguments) {
        if (!ligne.empty()) ligne += L' ';
        ajouterArgument(ligne, argument);
    }
    return ligne;
}

}  // namespace korvel
