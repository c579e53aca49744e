# The Linux program as a Debian package (`cpack -G DEB` in the build folder, or the target
# `korvel-paquet-debian`): the program, its menu entry and its icons. The user's data stays in
# their home folder and is never part of the package.
include(GNUInstallDirs)
# Where the package puts the program; the menu entry names it by this path.
set(KORVEL_PREFIXE_PAQUET /usr)

install(TARGETS korvel-scenarel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/korvel-scenarel.desktop.in"
               "${CMAKE_BINARY_DIR}/paquet/${KORVEL_NOM_PAQUET}.desktop" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/paquet/${KORVEL_NOM_PAQUET}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(taille 192 256 512)
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/../ui/assets/public/icon-${taille}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps"
          RENAME "${KORVEL_NOM_PAQUET}.png")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${KORVEL_NOM_PAQUET}")
set(CPACK_PACKAGE_VERSION "${KORVEL_VERSION}")
set(CPACK_PACKAGE_VENDOR "${KORVEL_AUTEUR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KORVEL_NOM_PRODUIT} — gestion hors ligne d'une troupe de théâtre")
set(CPACK_PACKAGE_FILE_NAME "${KORVEL_NOM_PAQUET}_${KORVEL_VERSION}_amd64")
set(CPACK_PACKAGING_INSTALL_PREFIX "${KORVEL_PREFIXE_PAQUET}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVEL_AUTEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The libraries' packages from the program's own links (WebKitGTK, libcurl, brotli...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/paquet")
include(CPack)

add_custom_target(korvel-paquet-debian
  COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  DEPENDS korvel-scenarel
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Paquet Debian du programme")
