# cmake -DSCRIPT=<interface_essai_maj.cmake> -DREGLAGES=<config/mises-a-jour.json>
#       -DCLE_ESSAI=<ui/updates/cle-essai-maj.json> -DTRAVAIL=<scratch folder> -P interface_essai_maj_test.cmake
#
# The copy for the update-test program on small interfaces made here: the key replaced when it is
# there once, everything else copied byte for byte; a build refused when the key is missing, twice
# or inside a file it cannot rewrite.
file(READ "${REGLAGES}" reglages)
string(JSON cle_produit GET "${reglages}" clesVerificationMaj 0)
file(READ "${CLE_ESSAI}" essai)
string(JSON cle_essai GET "${essai}" publique)

file(REMOVE_RECURSE "${TRAVAIL}")

# Writes an interface folder with the given script texts, plus an index and an image.
function(interface nom script_principal script_ecran image_texte)
  set(dossier "${TRAVAIL}/${nom}")
  file(WRITE "${dossier}/index.html" "<!doctype html><script type=\"module\" src=\"/assets/index.js\"></script>")
  file(WRITE "${dossier}/assets/index.js" "${script_principal}")
  file(WRITE "${dossier}/assets/ecran.js" "${script_ecran}")
  file(WRITE "${dossier}/assets/logo.png" "${image_texte}")
endfunction()

function(copier nom resultat sortie)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${TRAVAIL}/${nom} -DDESTINATION=${TRAVAIL}/${nom}-copie
            -DREGLAGES=${REGLAGES} -DCLE_ESSAI=${CLE_ESSAI} -P "${SCRIPT}"
    RESULT_VARIABLE code
    ERROR_VARIABLE erreurs)
  set(${resultat} "${code}" PARENT_SCOPE)
  set(${sortie} "${erreurs}" PARENT_SCOPE)
endfunction()

function(attendre_refus nom motif)
  copier(${nom} code erreurs)
  if(code EQUAL 0)
    message(FATAL_ERROR "${nom} : la copie aurait dû être refusée.")
  endif()
  if(NOT erreurs MATCHES "${motif}")
    message(FATAL_ERROR "${nom} : refus sans le motif « ${motif} » :\n${erreurs}")
  endif()
endfunction()

# The key once, in a screen's lazy script: replaced there, nothing else touched.
interface(une_fois "const a=1;" "const cles=[\"${cle_produit}\",\"autre\"];\n" "PNG sans cle")
copier(une_fois code erreurs)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "une_fois : copie refusée :\n${erreurs}")
endif()
file(READ "${TRAVAIL}/une_fois-copie/assets/ecran.js" ecran)
if(NOT ecran STREQUAL "const cles=[\"${cle_essai}\",\"autre\"];\n")
  message(FATAL_ERROR "une_fois : clé non remplacée : ${ecran}")
endif()
foreach(fichier index.html assets/index.js assets/logo.png)
  file(SHA256 "${TRAVAIL}/une_fois/${fichier}" avant)
  file(SHA256 "${TRAVAIL}/une_fois-copie/${fichier}" apres)
  if(NOT avant STREQUAL apres)
    message(FATAL_ERROR "une_fois : ${fichier} modifié par la copie.")
  endif()
endforeach()

interface(absente "const a=1;" "const cles=[];" "PNG")
attendre_refus(absente "apparaît 0 fois")

interface(deux_fois "const k=\"${cle_produit}\";" "const cles=[\"${cle_produit}\"];" "PNG")
attendre_refus(deux_fois "apparaît 2 fois.*assets/ecran.js \\(1\\), assets/index.js \\(1\\)")

interface(dans_une_image "const a=1;" "const cles=[\"${cle_produit}\"];" "PNG ${cle_produit} fin")
attendre_refus(dans_une_image "figure dans assets/logo.png")

file(REMOVE_RECURSE "${TRAVAIL}")
