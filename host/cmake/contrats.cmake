# Reads what the host, the interface and the test scripts share (the record tables, the roles'
# rights, the local network server's port and limits) and writes it as C++ constants.
function(korvel_generer_contrats fichier_json sortie)
  file(READ "${fichier_json}" json)

  string(JSON nb_modules LENGTH "${json}" modules)
  math(EXPR dernier "${nb_modules} - 1")
  set(tables "")
  foreach(i RANGE ${dernier})
    string(JSON table GET "${json}" modules ${i} table)
    string(APPEND tables "\"${table}\", ")
  endforeach()
  set(KORVEL_NB_MODULES ${nb_modules})
  set(KORVEL_TABLES_MODULES "${tables}")

  # Tables beside the modules' that keep the same record model (the troupe's members).
  string(JSON nb_annexes LENGTH "${json}" tablesAnnexes)
  math(EXPR dernier "${nb_annexes} - 1")
  set(annexes "")
  foreach(i RANGE ${dernier})
    string(JSON table GET "${json}" tablesAnnexes ${i} table)
    string(APPEND annexes "\"${table}\", ")
  endforeach()
  set(KORVEL_NB_ANNEXES ${nb_annexes})
  set(KORVEL_TABLES_ANNEXES "${annexes}")

  # The server enforces only the rights a change needs; the interface reads the others.
  string(JSON KORVEL_ROLE_PAR_DEFAUT GET "${json}" roles parDefaut)
  string(JSON nb_roles LENGTH "${json}" roles permissions)
  math(EXPR dernier "${nb_roles} - 1")
  set(droits "")
  foreach(i RANGE ${dernier})
    string(JSON role MEMBER "${json}" roles permissions ${i})
    set(valeurs "")
    foreach(droit peutEcrire peutSupprimer)
      # CMake reads JSON booleans as ON and OFF.
      string(JSON valeur GET "${json}" roles permissions "${role}" ${droit})
      if(valeur)
        string(APPEND valeurs ", true")
      else()
        string(APPEND valeurs ", false")
      endif()
    endforeach()
    string(APPEND droits "DroitsRole{\"${role}\"${valeurs}}, ")
  endforeach()
  set(KORVEL_NB_ROLES ${nb_roles})
  set(KORVEL_DROITS_ROLES "${droits}")

  foreach(paire
      "portParDefaut;KORVEL_PORT_PAR_DEFAUT" "maxCorpsOctets;KORVEL_MAX_CORPS_OCTETS"
      "inactiviteSessionMaxMs;KORVEL_INACTIVITE_SESSION_MAX_MS"
      "caracteresLibelleAppareil;KORVEL_CARACTERES_LIBELLE_APPAREIL")
    list(GET paire 0 cle)
    list(GET paire 1 variable)
    string(JSON valeur GET "${json}" reseauLocal "${cle}")
    set(${variable} "${valeur}")
  endforeach()

  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/src/contrats/contrats.hpp.in" "${sortie}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fichier_json}")
endfunction()
