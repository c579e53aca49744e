# The asset table: the interface's build output compressed with Brotli, found through a perfect hash.
add_executable(empaqueter_actifs outils/empaqueter_actifs.cpp)
target_link_libraries(empaqueter_actifs PRIVATE PkgConfig::BROTLI)
target_compile_options(empaqueter_actifs PRIVATE ${KORVEL_AVERTISSEMENTS})

if(NOT EXISTS "${KORVEL_DIST}/index.html")
  message(FATAL_ERROR "Interface non construite : ${KORVEL_DIST}/index.html manquant (npm run build dans ui/).")
endif()
file(GLOB_RECURSE KORVEL_FICHIERS_DIST CONFIGURE_DEPENDS "${KORVEL_DIST}/*")

set(KORVEL_SORTIE_ACTIFS "${CMAKE_CURRENT_BINARY_DIR}/actifs")
add_custom_command(
  OUTPUT "${KORVEL_SORTIE_ACTIFS}/actifs.gperf" "${KORVEL_SORTIE_ACTIFS}/actifs_donnees.S"
  COMMAND empaqueter_actifs "${KORVEL_DIST}" "${KORVEL_SORTIE_ACTIFS}"
  DEPENDS empaqueter_actifs ${KORVEL_FICHIERS_DIST}
  COMMENT "Compression des fichiers de l'interface")
add_custom_command(
  OUTPUT "${KORVEL_SORTIE_ACTIFS}/actifs_table.cpp"
  COMMAND "${GPERF}" --output-file=actifs_table.cpp actifs.gperf
  WORKING_DIRECTORY "${KORVEL_SORTIE_ACTIFS}"
  DEPENDS "${KORVEL_SORTIE_ACTIFS}/actifs.gperf"
  COMMENT "Hachage parfait de la table des fichiers")

add_library(korvel_table_actifs STATIC
  "${KORVEL_SORTIE_ACTIFS}/actifs_table.cpp" "${KORVEL_SORTIE_ACTIFS}/actifs_donnees.S")
target_include_directories(korvel_table_actifs PUBLIC src)
# gperf's output predates C++17 ("register") and falls through its switch on purpose.
target_compile_options(korvel_table_actifs PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Dregister= -Wno-implicit-fallthrough>)
