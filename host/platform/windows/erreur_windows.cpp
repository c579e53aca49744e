/*
 * Turns a Windows error number into an ErreurSysteme that pairs the name of the failed call with a
 * std::error_code. Numbers found in a table become portable std::errc causes, and the rest stay
 * Windows system codes.
 */
#include <windows.h>

#include <utility>

#include "commun/erreur_systeme.hpp"

namespace korvel {

namespace {

std::error_code codeWindows(DWORD code) {
    // Several numbers may share one cause: sharing and lock violations both become
    // device_or_resource_busy. The original number is lost here, so a caller that must tell them
    // apart has to test the DWORD before converting it.
    static constexpr std::pair<DWORD, std::errc> kCorrespondances[] = {
        {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
        {ERROR_ACCESS_DENIED, std::errc::permission_denied},
        {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
        {ERROR_LOCK_VIOLATION, std::errc::device_or_resource_busy},
        {ERROR_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
        {ERROR_FILE_EXISTS, std::errc::file_exists},
        {ERROR_ALREADY_EXISTS, std::errc::file_exists},
        {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
        {ERROR_INVALID_NAME, std::errc::invalid_argument},
        {ERROR_INVALID_PARAMETER, std::errc::invalid_argument},
        {ERROR_DIRECTORY, std::errc::not_a_directory},
        {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
        {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
        {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    };
    for (const auto& [windows, cause] : kCorrespondances)
        if (windows == code) return std::make_error_code(cause);
    // The number is kept as it is, so message() gives Windows' own text; 0 would give an
    // error_code that tests false.
    return {static_cast<int>(code), std::system_category()};
}

}  // namespace

ErreurSysteme erreurWindows(std::string appel, unsigned long code) {
    return {std::move(appel), codeWindows(code)};
}

// Call it right after the failure: another Windows call in between may overwrite the thread's last
// error.
ErreurSysteme derniereErreurWindows(std::string appel) {
    return erreurWindows(std::move(appel), ::GetLastError());
}

}  // namespace korvel
