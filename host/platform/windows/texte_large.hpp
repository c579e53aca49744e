#pragma once
// Text crosses into Windows as UTF-16 and comes back as UTF-8: the window's calls convert here.
#include <string>
#include <string_view>

namespace korvel {

std::wstring versUtf16(std::string_view texte);
std::string versUtf8(std::wstring_view texte);

}  // namespace korvel
