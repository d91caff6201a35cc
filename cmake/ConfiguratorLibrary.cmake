# One static library per source folder. Each library lists the libraries it
# builds on; dependencies only point one way (core <- kit <- pages, firmware,
# labels <- shell), so a folder can never include a header of a folder above it.
#
# configurator_library(<name> [DEPS <targets...>] [TS <catalogue.ts>]
#                      [TS_PREFIX <resource prefix>] [TS_SOURCES <files...>]
#                      [EXTRA_SOURCES <files...>])
# TS names the folder's own Russian catalogue; it is embedded under TS_PREFIX
# (default /i18n) and loaded with the program's main catalogue.
function(configurator_library name)
  cmake_parse_arguments(arg "" "TS;TS_PREFIX" "DEPS;TS_SOURCES;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(APPEND sources ${arg_EXTRA_SOURCES})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  if(arg_TS AND EXISTS ${arg_TS})
    if(NOT arg_TS_PREFIX)
      set(arg_TS_PREFIX /i18n)
    endif()
    set(ts_sources ${sources} ${arg_TS_SOURCES})
    list(FILTER ts_sources INCLUDE REGEX "\\.(cpp|h|ui)$")
    qt_add_translations(${name} TS_FILES ${arg_TS} SOURCES ${ts_sources}
      RESOURCE_PREFIX ${arg_TS_PREFIX} LUPDATE_OPTIONS -no-obsolete -locations none)
  endif()
endfunction()
