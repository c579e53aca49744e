#pragma once
// Whether the test runs under wine rather than on Windows itself: a few behaviours of wine's
// sockets are Linux's, and a test that depends on Windows' own is skipped there, saying why.
#ifdef _WIN32
#include <windows.h>
#endif

namespace korvel::essai {

inline bool sousWine() {
#ifdef _WIN32
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

}  // namespace korvel::essai
