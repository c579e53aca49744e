#pragma once
// A Windows error code as the program's error codes: the causes the user can act on compare
// equal to the same causes on Linux (a missing folder, a full disk, a refused access), so that the
// callers and their messages need no second list; any other code keeps the system's own text.
#include <windows.h>

#include <system_error>

namespace korvel {

std::error_code erreurWindows(DWORD code);

// GetLastError, read at once after the failed call.
inline std::error_code derniereErreurWindows() {
    return erreurWindows(::GetLastError());
}

}  // namespace korvel
