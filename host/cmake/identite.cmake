# Reads the build identity shared with the interface and writes it as C++ constants.
function(korvel_generer_identite fichier_json sortie)
  file(READ "${fichier_json}" json)
  foreach(paire
      "nomProduit;KORVEL_NOM_PRODUIT" "version;KORVEL_VERSION" "identifiantBundle;KORVEL_IDENTIFIANT_BUNDLE"
      "nomPaquet;KORVEL_NOM_PAQUET" "auteur;KORVEL_AUTEUR" "description;KORVEL_DESCRIPTION"
      "hoteSiteEditeur;KORVEL_HOTE_SITE_EDITEUR" "schemaActifs;KORVEL_SCHEMA_ACTIFS" "hoteActifs;KORVEL_HOTE_ACTIFS")
    list(GET paire 0 cle)
    list(GET paire 1 variable)
    string(JSON valeur GET "${json}" "${cle}")
    set(${variable} "${valeur}")
    # The packagers (installer, Debian package) name the program with the same values.
    set(${variable} "${valeur}" PARENT_SCOPE)
  endforeach()

  string(JSON nb_directives LENGTH "${json}" politiqueSecurite)
  math(EXPR dernier "${nb_directives} - 1")
  set(directives "")
  foreach(i RANGE ${dernier})
    string(JSON directive GET "${json}" politiqueSecurite ${i})
    list(APPEND directives "${directive}")
  endforeach()
  list(JOIN directives "; " KORVEL_POLITIQUE_SECURITE)

  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/src/identite/identite.hpp.in" "${sortie}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fichier_json}")
endfunction()
