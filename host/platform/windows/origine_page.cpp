#include "origine_page.hpp"

#include "utf16.hpp"

namespace korvel {

std::string cheminSurOrigine(std::wstring_view adresse) {
    if (!adresse.starts_with(kOriginePage)) return {};
    std::wstring_view chemin = adresse.substr(kOriginePage.size());
    chemin = chemin.substr(0, chemin.find_first_of(L"?#"));
    if (chemin.empty()) return "/";
    // Anything else right after the host is another host, a port or credentials.
    if (chemin.front() != L'/') return {};
    return depuisUtf16(chemin);
}

}  // namespace korvel
