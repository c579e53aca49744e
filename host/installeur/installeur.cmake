# The per-user installer of the Windows program (NSIS from Debian), built with the program into
# the build tree's root. Its journey under wine: essai_installeur.sh.
find_program(KORVEL_MAKENSIS makensis REQUIRED)

set(KORVEL_FICHIER_INSTALLEUR "${CMAKE_BINARY_DIR}/${KORVEL_NOM_PAQUET}-${KORVEL_VERSION}-installation.exe")
set(KORVEL_PROGRAMME_WINDOWS "$<TARGET_FILE:korvel-scenarel>")
configure_file("${CMAKE_CURRENT_LIST_DIR}/korvel-scenarel.nsi.in" "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi.modele" @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi"
     INPUT "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi.modele")
add_custom_command(
  OUTPUT "${KORVEL_FICHIER_INSTALLEUR}"
  COMMAND "${KORVEL_MAKENSIS}" -V2 -INPUTCHARSET UTF8 "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi"
  DEPENDS korvel-scenarel "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi" "${KORVEL_WEBVIEW2_CHARGEUR}"
  COMMENT "Installeur Windows (NSIS)")
add_custom_target(korvel-installeur ALL DEPENDS "${KORVEL_FICHIER_INSTALLEUR}")
