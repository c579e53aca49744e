#pragma once
// Windows' own text is UTF-16; the program's is UTF-8. Every call that hands text to Windows or
// reads text from it (environment, known folders, shell, process command lines, error messages)
// converts here and nowhere else.
#include <string>
#include <string_view>

namespace korvel {

// Invalid UTF-8 becomes U+FFFD, as the system's own conversion does.
std::wstring enUtf16(std::string_view utf8);
std::string depuisUtf16(std::wstring_view utf16);

}  // namespace korvel
