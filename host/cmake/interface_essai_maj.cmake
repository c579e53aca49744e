# cmake -DSOURCE=<ui/dist> -DDESTINATION=<copy> -DREGLAGES=<config/mises-a-jour.json>
#       -DCLE_ESSAI=<ui/updates/cle-essai-maj.json> -P interface_essai_maj.cmake
#
# Copies the interface's build output with the maker's first update key replaced by the test key.
# The key must appear exactly once in the whole bundle: a build that spells it otherwise would give
# a copy trusting no test key (or only half of it), and the update journeys would then fail far
# from the cause, or not test what they claim.
foreach(parametre SOURCE DESTINATION REGLAGES CLE_ESSAI)
  if(NOT DEFINED ${parametre})
    message(FATAL_ERROR "interface_essai_maj : -D${parametre}=… manquant.")
  endif()
endforeach()

file(READ "${REGLAGES}" reglages)
string(JSON cle_produit GET "${reglages}" clesVerificationMaj 0)
file(READ "${CLE_ESSAI}" essai)
string(JSON cle_essai GET "${essai}" publique)
string(LENGTH "${cle_produit}" longueur_cle)
string(LENGTH "${cle_essai}" longueur_essai)
if(NOT longueur_cle EQUAL longueur_essai)
  message(FATAL_ERROR "interface_essai_maj : la clé d'essai (${cle_essai}) n'a pas la longueur de la clé du produit.")
endif()

file(REMOVE_RECURSE "${DESTINATION}")
file(GLOB_RECURSE fichiers RELATIVE "${SOURCE}" "${SOURCE}/*")
set(trouvees 0)
set(ou "")
foreach(relatif IN LISTS fichiers)
  set(source "${SOURCE}/${relatif}")
  set(cible "${DESTINATION}/${relatif}")
  get_filename_component(dossier "${cible}" DIRECTORY)
  file(MAKE_DIRECTORY "${dossier}")
  if(relatif MATCHES "\\.(js|mjs|css|html|json|webmanifest|svg|txt|map)$")
    file(READ "${source}" contenu)
    string(REPLACE "${cle_produit}" "" sans_cle "${contenu}")
    string(LENGTH "${contenu}" avant)
    string(LENGTH "${sans_cle}" apres)
    math(EXPR nombre "(${avant} - ${apres}) / ${longueur_cle}")
    if(nombre GREATER 0)
      math(EXPR trouvees "${trouvees} + ${nombre}")
      list(APPEND ou "${relatif} (${nombre})")
      string(REPLACE "${cle_produit}" "${cle_essai}" contenu "${contenu}")
    endif()
    file(WRITE "${cible}" "${contenu}")
  else()
    # Images and fonts are copied as they are: a key inside one could not be replaced safely.
    file(STRINGS "${source}" lignes REGEX "${cle_produit}")
    if(lignes)
      message(FATAL_ERROR "interface_essai_maj : la clé de mise à jour figure dans ${relatif}, fichier non textuel.")
    endif()
    file(COPY_FILE "${source}" "${cible}")
  endif()
endforeach()

if(NOT trouvees EQUAL 1)
  list(JOIN ou ", " ou)
  message(FATAL_ERROR
    "interface_essai_maj : la première clé de mise à jour (${cle_produit}) apparaît ${trouvees} fois dans "
    "l'interface construite [${ou}] au lieu d'une seule : la copie d'essai n'aurait pas la clé attendue.")
endif()
