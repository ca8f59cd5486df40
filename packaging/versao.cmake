# The version of the package and of `qorvane --version`: the title bar's version
# (kVersaoPrograma) followed by "+git", the date and time (UTC) of the commit the tree was
# built from and, with the whole history at hand, the number of commits up to it:
# "130610-A+git20261215.104751.403". A package built after a commit therefore compares
# higher than one built before it, and `apt install ./qorvane_*.deb` upgrades.
#
# Where the commit comes from: git, when the source folder is the top of a git work tree
# (a shallow clone counts only the commits it holds, so the count is left out there);
# else packaging/versao-git.txt, which `git archive` fills in (a source tarball); else
# nothing, and the version is the title bar's alone.
#
# Run as a script at every build: cmake -DFONTE=<source folder> -DSAIDA=<folder> -P versao.cmake
# It writes, each only when its text changes (so that nothing is rebuilt for nothing):
#   SAIDA/versao-pacote.txt     the version, one line
#   SAIDA/QorVersaoPacote.cpp   fVersaoPacote(), for the program
#   SAIDA/changelog.Debian(.gz) the package's changelog entry of this version
cmake_minimum_required(VERSION 3.24)

file(STRINGS "${FONTE}/runtime/UQorInstalacao.h" _linha REGEX "kVersaoPrograma = \"")
string(REGEX REPLACE ".*kVersaoPrograma = \"([^\"]+)\".*" "\\1" _base "${_linha}")
if(NOT _base MATCHES "^[0-9]+-[A-Za-z0-9]+$")
  message(FATAL_ERROR "kVersaoPrograma não encontrada em ${FONTE}/runtime/UQorInstalacao.h")
endif()

set(_quando "")
set(_contagem "")
set(_commit "")
find_program(_git git)
if(_git)
  execute_process(COMMAND "${_git}" -C "${FONTE}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE _topo OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _r ERROR_QUIET)
  if(_r EQUAL 0)
    file(REAL_PATH "${_topo}" _topo)
    file(REAL_PATH "${FONTE}" _fonte)
  endif()
  # a tarball unpacked inside some other git work tree is not that tree's commit
  if(_r EQUAL 0 AND _topo STREQUAL _fonte)
    execute_process(COMMAND "${_git}" -C "${FONTE}" log -1 --format=%ct.%h
                    OUTPUT_VARIABLE _c OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _r ERROR_QUIET)
    if(_r EQUAL 0 AND _c MATCHES "^([0-9]+)\\.([0-9a-f]+)$")
      set(_quando ${CMAKE_MATCH_1})
      set(_commit ${CMAKE_MATCH_2})
      execute_process(COMMAND "${_git}" -C "${FONTE}" rev-parse --is-shallow-repository
                      OUTPUT_VARIABLE _raso OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(_raso STREQUAL "false")
        execute_process(COMMAND "${_git}" -C "${FONTE}" rev-list --count HEAD
                        OUTPUT_VARIABLE _n OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _r ERROR_QUIET)
        if(_r EQUAL 0 AND _n MATCHES "^[0-9]+$")
          set(_contagem ${_n})
        endif()
      endif()
    endif()
  endif()
endif()
if(_quando STREQUAL "" AND EXISTS "${FONTE}/packaging/versao-git.txt")
  file(STRINGS "${FONTE}/packaging/versao-git.txt" _c LIMIT_COUNT 1)
  if(_c MATCHES "^([0-9]+)\\.([0-9a-f]+)$")
    set(_quando ${CMAKE_MATCH_1})
    set(_commit ${CMAKE_MATCH_2})
  endif()
endif()

set(_versao ${_base})
if(NOT _quando STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${_quando})
  string(TIMESTAMP _data "%Y%m%d.%H%M%S" UTC)
  string(TIMESTAMP _data822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(APPEND _versao "+git${_data}")
  if(NOT _contagem STREQUAL "")
    string(APPEND _versao ".${_contagem}")
  endif()
  set(_origem "do commit ${_commit}")
else()
  # no commit known: the date of the build stands in the changelog only
  string(TIMESTAMP _data822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(_origem "de uma árvore de fontes sem histórico git")
endif()

function(escreve_se_mudou arquivo texto)
  if(EXISTS "${arquivo}")
    file(READ "${arquivo}" _antes)
    if(_antes STREQUAL texto)
      return()
    endif()
  endif()
  file(WRITE "${arquivo}" "${texto}")
endfunction()

file(MAKE_DIRECTORY "${SAIDA}")
escreve_se_mudou("${SAIDA}/versao-pacote.txt" "${_versao}\n")
escreve_se_mudou("${SAIDA}/QorVersaoPacote.cpp"
  "// Written by packaging/versao.cmake at every build.\nconst char *fVersaoPacote() { return \"${_versao}\"; }\n")
set(_changelog "qorvane (${_versao}) unstable; urgency=medium

  * Versão ${_versao}, compilada ${_origem}.

 -- Qorvane <suporte@qorvane.invalid>  ${_data822}
")
escreve_se_mudou("${SAIDA}/changelog.Debian" "${_changelog}")
if(NOT EXISTS "${SAIDA}/changelog.Debian.gz" OR "${SAIDA}/changelog.Debian" IS_NEWER_THAN "${SAIDA}/changelog.Debian.gz")
  execute_process(COMMAND gzip -9nc "${SAIDA}/changelog.Debian" OUTPUT_FILE "${SAIDA}/changelog.Debian.gz"
                  RESULT_VARIABLE _r)
  if(NOT _r EQUAL 0)
    message(FATAL_ERROR "gzip falhou em ${SAIDA}/changelog.Debian")
  endif()
endif()
