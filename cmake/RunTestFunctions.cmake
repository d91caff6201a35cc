# Runs part of a Qt Test program: the test functions FUNCTIONS names, or
# with EXCEPT set, every test function the program lists (-functions) that
# FUNCTIONS does not name. The program's own list is the one that counts, so
# no function it holds is left out, wherever its source declares it.
#   cmake -DPROGRAM=<path> -DFUNCTIONS=<f,g,...> [-DEXCEPT=ON] -P RunTestFunctions.cmake
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" FUNCTIONS "${FUNCTIONS}")

execute_process(COMMAND ${PROGRAM} -functions
  OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its test functions (${result}):\n${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" listed "${listed}")
list(TRANSFORM listed REPLACE "\\(\\)$" "")

foreach(function ${FUNCTIONS})
  if(NOT function IN_LIST listed)
    message(FATAL_ERROR "${PROGRAM} has no test function ${function}")
  endif()
endforeach()
if(EXCEPT)
  set(run ${listed})
  if(FUNCTIONS)
    list(REMOVE_ITEM run ${FUNCTIONS})
  endif()
  # Without names the program would run every function, those of the
  # other parts too.
  if(NOT run)
    message(STATUS "every test function of ${PROGRAM} runs in a part of its own")
    return()
  endif()
else()
  set(run ${FUNCTIONS})
endif()

execute_process(COMMAND ${PROGRAM} ${run} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${result})")
endif()
