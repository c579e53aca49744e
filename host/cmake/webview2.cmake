# The WebView2 SDK comes from the NuGet registry at configure time, into the build tree: its header
# and its loader are never part of the repository. Sets KORVEL_WEBVIEW2_INCLURE (header folders)
# and KORVEL_WEBVIEW2_CHARGEUR (the x64 loader DLL that ships beside the program).
set(KORVEL_WEBVIEW2_VERSION "1.0.3719.77" CACHE STRING "Version of the Microsoft.Web.WebView2 NuGet package")

function(korvel_restaurer_webview2)
  find_program(KORVEL_DOTNET dotnet REQUIRED)
  set(projet "${CMAKE_BINARY_DIR}/webview2/restauration")
  set(paquets "${CMAKE_BINARY_DIR}/webview2/paquets")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/webview2/sdk.csproj.in" "${projet}/sdk.csproj" @ONLY)
  set(racine "${paquets}/microsoft.web.webview2/${KORVEL_WEBVIEW2_VERSION}/build/native")
  if(NOT EXISTS "${racine}/include/WebView2.h")
    message(STATUS "Restauration du SDK WebView2 ${KORVEL_WEBVIEW2_VERSION} (NuGet)")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
              DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1 "${KORVEL_DOTNET}" restore "${projet}/sdk.csproj" --packages "${paquets}" --nologo
      RESULT_VARIABLE statut
      OUTPUT_VARIABLE sortie
      ERROR_VARIABLE sortie)
    if(NOT statut EQUAL 0 OR NOT EXISTS "${racine}/include/WebView2.h")
      message(FATAL_ERROR "Le paquet NuGet Microsoft.Web.WebView2 ${KORVEL_WEBVIEW2_VERSION} n'a pas pu être restauré :\n${sortie}")
    endif()
  endif()
  # The header includes "EventToken.h", which mingw ships only in lower case.
  set(complements "${CMAKE_BINARY_DIR}/webview2/complements")
  file(WRITE "${complements}/EventToken.h" "#pragma once\n#include <eventtoken.h>\n")
  set(KORVEL_WEBVIEW2_INCLURE "${racine}/include" "${complements}" PARENT_SCOPE)
  set(KORVEL_WEBVIEW2_CHARGEUR "${racine}/x64/WebView2Loader.dll" PARENT_SCOPE)
endfunction()
