# One static library per source folder. Each library lists the libraries it
# builds on; dependencies only point one way (core <- kit <- pages, firmware,
# fileserver, labels <- shell), so a folder can never include a header of a
# folder above it.
#
# configurator_library(<name> [DEPS <targets...>] [TS <catalogue.ts...>]
#                      [TS_PREFIX <resource prefix>] [TS_SOURCES <files...>]
#                      [EXTRA_SOURCES <files...>])
# TS names the folder's own Russian catalogues (one per part, so parts built
# side by side do not share a file); they are embedded under TS_PREFIX
# (default /i18n) and loaded with the program's main catalogue. Catalogues
# that do not exist yet are skipped.
function(configurator_library name)
  cmake_parse_arguments(arg "" "TS_PREFIX" "DEPS;TS;TS_SOURCES;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(APPEND sources ${arg_EXTRA_SOURCES})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  set(catalogues)
  foreach(ts ${arg_TS})
    if(EXISTS ${ts})
      list(APPEND catalogues ${ts})
    endif()
  endforeach()
  if(catalogues)
    if(NOT arg_TS_PREFIX)
      set(arg_TS_PREFIX /i18n)
    endif()
    set(ts_sources ${sources} ${arg_TS_SOURCES})
    list(FILTER ts_sources INCLUDE REGEX "\\.(cpp|h|ui)$")
    qt_add_translations(${name} TS_FILES ${catalogues} SOURCES ${ts_sources}
      RESOURCE_PREFIX ${arg_TS_PREFIX} LUPDATE_OPTIONS -no-obsolete -locations none)
  endif()
endfunction()
