# The asset table: the interface's build output compressed with Brotli, found through a perfect hash.
add_executable(empaqueter_actifs outils/empaqueter_actifs.cpp)
target_link_libraries(empaqueter_actifs PRIVATE korvel_brotli)
target_compile_options(empaqueter_actifs PRIVATE ${KORVEL_AVERTISSEMENTS})

if(NOT EXISTS "${KORVEL_DIST}/index.html")
  message(FATAL_ERROR "Interface non construite : ${KORVEL_DIST}/index.html manquant (npm run build dans ui/).")
endif()
file(GLOB_RECURSE KORVEL_FICHIERS_DIST CONFIGURE_DEPENDS "${KORVEL_DIST}/*")

# One table from one folder of interface files. An object library rather than an archive: each
# program names the table it carries, and objects are linked whatever their place on the line.
function(korvel_ajouter_table_actifs cible dossier)
  set(sortie "${CMAKE_CURRENT_BINARY_DIR}/${cible}")
  add_custom_command(
    OUTPUT "${sortie}/actifs.gperf" "${sortie}/actifs_donnees.S"
    COMMAND empaqueter_actifs "${dossier}" "${sortie}"
    DEPENDS empaqueter_actifs ${ARGN}
    COMMENT "Compression des fichiers de l'interface (${cible})")
  add_custom_command(
    OUTPUT "${sortie}/actifs_table.cpp"
    COMMAND "${GPERF}" --output-file=actifs_table.cpp actifs.gperf
    WORKING_DIRECTORY "${sortie}"
    DEPENDS "${sortie}/actifs.gperf"
    COMMENT "Hachage parfait de la table des fichiers (${cible})")
  add_library(${cible} OBJECT "${sortie}/actifs_table.cpp" "${sortie}/actifs_donnees.S")
  target_include_directories(${cible} PRIVATE src)
  # gperf's output predates C++17 ("register") and falls through its switch on purpose.
  target_compile_options(${cible} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Dregister= -Wno-implicit-fallthrough>)
  # The packer names the compressed files from its output folder.
  target_compile_options(${cible} PRIVATE "$<$<COMPILE_LANGUAGE:ASM>:-Wa,-I${sortie}>")
endfunction()

korvel_ajouter_table_actifs(korvel_table_actifs "${KORVEL_DIST}" ${KORVEL_FICHIERS_DIST})

# The table of the program the update journeys drive: the same interface, trusting the journeys'
# test key in place of the maker's first update key. Built only on request (never by a plain build).
function(korvel_ajouter_table_actifs_essai_maj cible)
  set(copie "${CMAKE_CURRENT_BINARY_DIR}/${cible}-interface")
  set(temoin "${CMAKE_CURRENT_BINARY_DIR}/${cible}-interface.fait")
  set(reglages "${CMAKE_CURRENT_SOURCE_DIR}/../config/mises-a-jour.json")
  set(cle_essai "${CMAKE_CURRENT_SOURCE_DIR}/../ui/updates/cle-essai-maj.json")
  set(script "${CMAKE_CURRENT_SOURCE_DIR}/cmake/interface_essai_maj.cmake")
  add_custom_command(
    OUTPUT "${temoin}"
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${KORVEL_DIST} -DDESTINATION=${copie} -DREGLAGES=${reglages}
            -DCLE_ESSAI=${cle_essai} -P "${script}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${temoin}"
    DEPENDS ${KORVEL_FICHIERS_DIST} "${reglages}" "${cle_essai}" "${script}"
    COMMENT "Copie de l'interface avec la clé de mise à jour des essais")
  korvel_ajouter_table_actifs(${cible} "${copie}" "${temoin}")
endfunction()
