# Read by cpack for each package it makes: the version of the package from the file the
# build wrote, "130610-A+git20261215.104751.403" giving version 130610 and revision
# "A+git20261215.104751.403".
if(NOT EXISTS "${CPACK_QOR_VERSAO_ARQUIVO}")
  message(FATAL_ERROR "${CPACK_QOR_VERSAO_ARQUIVO} não existe: compile o programa antes (cmake --build ... --target qorvane)")
endif()
file(STRINGS "${CPACK_QOR_VERSAO_ARQUIVO}" _versao LIMIT_COUNT 1)
if(NOT _versao MATCHES "^([0-9]+)-([A-Za-z0-9.+~]+)$")
  message(FATAL_ERROR "versão inválida em ${CPACK_QOR_VERSAO_ARQUIVO}: ${_versao}")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
