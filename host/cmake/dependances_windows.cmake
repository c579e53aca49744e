# What the Windows build takes from Debian: the header-only JSON library as it is, googletest and
# brotli compiled from Debian's sources by the cross compiler (Debian ships no mingw build of them),
# into this build tree only. The system itself supplies crypto (BCrypt) and HTTPS (WinHTTP).
set(KORVEL_DEPENDANCES "${CMAKE_BINARY_DIR}/dependances")

# One self-contained .exe: a user's PC has no mingw runtime DLLs, and a missing DLL ends the program
# before it can print anything (wine says so with exit status 53).
add_link_options(-static)

find_path(KORVEL_ENTETES_JSON nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# A copy, so that no other Linux header can be reached from the cross build.
file(COPY "${KORVEL_ENTETES_JSON}/nlohmann" DESTINATION "${KORVEL_DEPENDANCES}/json")
# The server's event loop, standalone asio, is headers only as well.
file(COPY /usr/include/asio.hpp /usr/include/asio DESTINATION "${KORVEL_DEPENDANCES}/asio")
set(KORVEL_ASIO_INCLUDE "${KORVEL_DEPENDANCES}/asio" CACHE PATH "Standalone asio headers" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${KORVEL_DEPENDANCES}/json")

set(KORVEL_SOURCE_BROTLI "${KORVEL_DEPENDANCES}/brotli/source")
if(NOT EXISTS "${KORVEL_SOURCE_BROTLI}/c/include/brotli/decode.h")
  message(STATUS "Sources Debian de brotli")
  execute_process(COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/../scripts/source-debian" brotli "${KORVEL_DEPENDANCES}/brotli"
                  RESULT_VARIABLE resultat)
  if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "Les sources Debian de brotli n'ont pas pu être obtenues (scripts/source-debian).")
  endif()
endif()
# Compiled here as one static library: brotli's own build also makes DLLs, and linking the wrong
# one gives a program that stops at once, silently, on a PC without them.
file(GLOB KORVEL_FICHIERS_BROTLI "${KORVEL_SOURCE_BROTLI}/c/common/*.c" "${KORVEL_SOURCE_BROTLI}/c/dec/*.c"
     "${KORVEL_SOURCE_BROTLI}/c/enc/*.c")
add_library(korvel_brotli STATIC ${KORVEL_FICHIERS_BROTLI})
target_include_directories(korvel_brotli SYSTEM PUBLIC "${KORVEL_SOURCE_BROTLI}/c/include")

if(KORVEL_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # Its own build names its targets GTest::gtest and GTest::gtest_main, as find_package(GTest) does.
  add_subdirectory(/usr/src/googletest "${KORVEL_DEPENDANCES}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()

# Every program of this build runs under wine64, in a wine profile of its own in the build tree:
# the packer during the build, the tests under ctest. Its user is "Hélène", so that the profile,
# Documents and temporary folders of every test carry a name outside ASCII, as many users' do.
find_program(KORVEL_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
find_program(KORVEL_SERVEUR_WINE wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
set(KORVEL_PREFIXE_WINE "${CMAKE_BINARY_DIR}/wine")
# Seconds the wine server stays after the last program: long enough to span a test run's gaps.
set(KORVEL_ATTENTE_SERVEUR_WINE 30)
configure_file("${CMAKE_CURRENT_LIST_DIR}/sous_wine.sh.in" "${CMAKE_BINARY_DIR}/sous_wine" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/sous_wine")
if(NOT EXISTS "${KORVEL_PREFIXE_WINE}/system.reg")
  message(STATUS "Profil wine de la construction")
  # Created once before any program runs: programs started in parallel on an empty profile race
  # to create it.
  execute_process(COMMAND "${CMAKE_CROSSCOMPILING_EMULATOR}" wineboot --init OUTPUT_QUIET ERROR_QUIET)
endif()
