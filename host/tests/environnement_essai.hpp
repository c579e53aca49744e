#pragma once
// Setting the process environment from a test, through the same wide calls on Windows that the
// program reads it with.
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows/utf16.hpp"
#else
#include <cstdlib>
#endif

namespace korvel::essai {

inline void fixerVariable(const std::string& nom, const std::optional<std::string>& valeur) {
#ifdef _WIN32
    ::SetEnvironmentVariableW(enUtf16(nom).c_str(), valeur ? enUtf16(*valeur).c_str() : nullptr);
#else
    if (valeur)
        ::setenv(nom.c_str(), valeur->c_str(), 1);
    else
        ::unsetenv(nom.c_str());
#endif
}

}  // namespace korvel::essai
