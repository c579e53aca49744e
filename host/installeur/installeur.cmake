# The per-user installer of the Windows program (NSIS from Debian), built with the program into
# the build tree's root. Its journey under wine: essai_installeur.sh.
find_program(KORVEL_MAKENSIS makensis REQUIRED)
# The maker's code signing, run on each file in place before it ships (the program, then the
# installer and its uninstaller); "%1" stands for the file. Empty: nothing is signed.
set(KORVEL_COMMANDE_SIGNATURE "" CACHE STRING "Command that signs one file in place, %1 standing for the file")

set(KORVEL_FICHIER_INSTALLEUR "${CMAKE_BINARY_DIR}/${KORVEL_NOM_PAQUET}-${KORVEL_VERSION}-installation.exe")
# The shipped program carries no debug information: forty times smaller.
set(KORVEL_PROGRAMME_WINDOWS "${CMAKE_BINARY_DIR}/installeur/${KORVEL_NOM_PAQUET}.exe")
set(signer_programme "")
if(KORVEL_COMMANDE_SIGNATURE)
  string(REPLACE "%1" "${KORVEL_PROGRAMME_WINDOWS}" commande "${KORVEL_COMMANDE_SIGNATURE}")
  separate_arguments(commande UNIX_COMMAND "${commande}")
  set(signer_programme COMMAND ${commande})
endif()
add_custom_command(
  OUTPUT "${KORVEL_PROGRAMME_WINDOWS}"
  COMMAND "${CMAKE_STRIP}" -o "${KORVEL_PROGRAMME_WINDOWS}" "$<TARGET_FILE:korvel-scenarel>"
  ${signer_programme}
  DEPENDS korvel-scenarel
  COMMENT "Programme Windows à livrer")

configure_file("${CMAKE_CURRENT_LIST_DIR}/korvel-scenarel.nsi.in" "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi"
               @ONLY)
add_custom_command(
  OUTPUT "${KORVEL_FICHIER_INSTALLEUR}"
  COMMAND "${KORVEL_MAKENSIS}" -V2 -INPUTCHARSET UTF8 "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi"
  DEPENDS "${KORVEL_PROGRAMME_WINDOWS}" "${CMAKE_BINARY_DIR}/installeur/korvel-scenarel.nsi"
          "${KORVEL_WEBVIEW2_CHARGEUR}"
  COMMENT "Installeur Windows (NSIS)")
add_custom_target(korvel-installeur ALL DEPENDS "${KORVEL_FICHIER_INSTALLEUR}")
