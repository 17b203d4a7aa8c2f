# Run after a test program is built: asks it for its test classes and writes one CTest entry for
# each, so a class added in any test file is its own entry without a change to a CMake file.
# Takes EXE, NAME (the folder), OUT, TIMEOUT (CTest's limit for a class, in seconds) and
# FUNCTION_TIMEOUT (Qt Test's for one function, shorter, so that the hung function is named).
execute_process(COMMAND ${EXE} -classes OUTPUT_VARIABLE _out RESULT_VARIABLE _rc TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} -classes failed: ${_rc}")
endif()
string(REPLACE "\n" ";" _classes "${_out}")
set(_text "")
foreach(c IN LISTS _classes)
  if(c STREQUAL "")
    continue()
  endif()
  string(APPEND _text "add_test([=[${NAME}.${c}]=] [=[${EXE}]=] -class ${c})\n"
         "set_tests_properties([=[${NAME}.${c}]=] PROPERTIES LABELS ${NAME} TIMEOUT ${TIMEOUT}\n"
         "  ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${FUNCTION_TIMEOUT}000]==])\n")
  # Classes named for the desktop they start (X servers, window managers, a compositor, the
  # programs in them) run one at a time: side by side on a loaded machine their waits run out.
  if(c MATCHES "Desktop|Wayland|WindowManagers")
    string(APPEND _text "set_tests_properties([=[${NAME}.${c}]=] PROPERTIES RESOURCE_LOCK desktop)\n")
  endif()
endforeach()
# Written only when it changes, so an unchanged list leaves CTest's view alone.
if(EXISTS ${OUT})
  file(READ ${OUT} _old)
else()
  set(_old "")
endif()
if(NOT _old STREQUAL _text)
  file(WRITE ${OUT} "${_text}")
endif()
