#pragma once
// A failed system call as the user reads it: which call failed and the system's own text for its
// code ("rename : Permission denied"). The code keeps its category, so one shape carries errno
// values (POSIX calls and the C library) and Windows' GetLastError values alike: each platform
// only adds the maker for its own codes.
#include <string>
#include <string_view>
#include <system_error>

namespace korvel {

struct ErreurSysteme {
    std::string appel;
    std::error_code code;

    // True when a call failed; a default-made value means success.
    explicit operator bool() const { return static_cast<bool>(code); }
    std::string texte() const;
};

// `numero` is an errno value, read right after the call that set it.
ErreurSysteme erreurPosix(std::string appel, int numero);

#ifdef _WIN32
// `code` is a GetLastError value, read right after the call that set it. The causes a user can act
// on (a missing folder, a refused access, a full disk...) compare equal to the same errno causes,
// so that callers test one condition on both systems; the text stays Windows' own.
ErreurSysteme erreurWindows(std::string appel, unsigned long code);

// The same, with GetLastError read here.
ErreurSysteme derniereErreurWindows(std::string appel);
#endif

// The host's refusals that wrap a system error: a French phrase ending in " :", a space, then
// the system's text.
std::string avecTexteSysteme(std::string_view phrase, std::string_view texteSysteme);

}  // namespace korvel
