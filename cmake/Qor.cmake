# Precompiled headers make one clean build (CI) fast. Checkouts that share one
# compiler cache turn them off (QOR_PCH=OFF): a header image differs on every
# build and defeats the cache, so the same headers are then read as text.
option(QOR_PCH "Build with precompiled headers" ON)
function(qor_pch target from)
  if(QOR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  else()
    target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/pch.h")
    if(from STREQUAL "qor_pch_exe")
      target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/pch_test.h")
    endif()
  endif()
endfunction()

# Shared build helpers.

# Warnings for our own code.
function(qor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(CMAKE_UNITY_BUILD)
    # a file joined into a batch counts as a header, and its test classes' members of
    # file-local types would each warn
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A file added to a globbed folder must make moc scan again: its depfile knows only
# the files of the last scan, so drop the scan's stamp whenever the list changes.
function(qor_autogen_refresh target sources)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL "${sources}")
    file(WRITE ${_list} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# qor_library(<name> DEPS <libs...>): a static library from every .cpp of the
# calling folder. Sources are globbed so that parallel work on a folder does
# not fight over one list.
function(qor_library name)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src MATCHES "\\.cpp")
    # a folder whose screens are still to come: keep the target so others can link it
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    # written only when it differs, so that a new configure run rebuilds nothing
    file(CONFIGURE OUTPUT ${_empty} CONTENT "namespace { [[maybe_unused]] int qorEmpty = 0; }\n")
    list(APPEND _src ${_empty})
  endif()
  add_library(${name} STATIC ${_src})
  qor_autogen_refresh(${name} "${_src}")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # every library sees the Qt modules of the shared precompiled header
  target_link_libraries(${name} PUBLIC ${Q_DEPS} Qt6::Core Qt6::Gui Qt6::Widgets)
  qor_pch(${name} qor_pch)
  qor_warnings(${name})
endfunction()

# qor_test_suite(<folder> DEPS <libs...>): one test executable per folder of
# tests/; every QOR_TEST(Class) found in its sources becomes one CTest entry.
# Entries marked QOR_DB_TEST(Class) need the template database fixture.
# The longest one test class may run: a bound for a hang, not a measure. A class that takes a
# minute alone takes five on a machine busy with other builds under the sanitizers.
set(QOR_TEST_TIMEOUT 900)
# Qt Test's watchdog of one test function (five minutes unless told): within the class's
# bound, so a long function is not cut short while its class may still run, and a hang is
# still named by the function it happened in.
math(EXPR QOR_TEST_FUNCTION_TIMEOUT_MS "(${QOR_TEST_TIMEOUT} - 30) * 1000")
function(qor_test_suite folder)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _src)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${_src})
  qor_autogen_refresh(${exe} "${_src}")
  target_link_libraries(${exe} PRIVATE qortestcommon ${Q_DEPS})
  qor_pch(${exe} qor_pch_exe)
  qor_warnings(${exe})
  set(_cmd ${QOR_TEST_RUNNER} $<TARGET_FILE:${exe}>)
  # (HOME and the XDG folders are given to every test at the end of tests/CMakeLists.txt)
  set(_env "QT_QPA_PLATFORM=offscreen;QOR_TEMPLATE_DB=${QOR_TEMPLATE_DB};QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_BINARY_DIR=${PROJECT_BINARY_DIR};QTEST_FUNCTION_TIMEOUT=${QOR_TEST_FUNCTION_TIMEOUT_MS}")
  foreach(f ${_src})
    file(STRINGS ${f} _lines REGEX "^QOR_(DB_|SERVER_)?TEST\\(")
    foreach(l ${_lines})
      string(REGEX REPLACE "^QOR_(DB_|SERVER_)?TEST\\(([A-Za-z0-9_]+)\\).*" "\\2" cls "${l}")
      if(l MATCHES "^QOR_SERVER_TEST")
        # only against the test server
        add_test(NAME server.${folder}.${cls} COMMAND ${_cmd} ${cls})
        set_tests_properties(server.${folder}.${cls} PROPERTIES
          ENVIRONMENT "${_env};QOR_TEST_SERVER_DIR=${QOR_TEST_SERVER_DIR}"
          FIXTURES_REQUIRED "templatedb;fbserver" LABELS server TIMEOUT ${QOR_TEST_TIMEOUT})
        continue()
      endif()
      add_test(NAME ${folder}.${cls} COMMAND ${_cmd} ${cls})
      set_tests_properties(${folder}.${cls} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${QOR_TEST_TIMEOUT})
      if(l MATCHES "^QOR_DB_TEST")
        set_tests_properties(${folder}.${cls} PROPERTIES FIXTURES_REQUIRED templatedb)
        # the database tests once more, on a copy of the template on the test server
        add_test(NAME server.${folder}.${cls} COMMAND ${_cmd} ${cls})
        set_tests_properties(server.${folder}.${cls} PROPERTIES
          ENVIRONMENT "${_env};QOR_TEST_SERVER_DIR=${QOR_TEST_SERVER_DIR}"
          FIXTURES_REQUIRED "templatedb;fbserver" LABELS server TIMEOUT ${QOR_TEST_TIMEOUT})
      endif()
    endforeach()
  endforeach()
endfunction()
