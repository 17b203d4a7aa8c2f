# Each src/<folder> is built from every source in it; a folder lists the folders it uses, so new
# files need no change to any CMake file. A folder whose model code must not depend on widgets
# names those files after MODEL: they form ventilon_<folder>_model, linked with Qt Core and Gui
# only (a widget header there fails to compile), and the rest of the folder links it. Files
# named after EXCLUDE (a program's main.cpp) belong to neither.
function(ventilon_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;QT;MODEL;MODEL_DEPS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(f IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set(_model_deps)
  if(ARG_MODEL)
    set(_model_src)
    foreach(f IN LISTS ARG_MODEL)
      list(APPEND _model_src ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
    list(REMOVE_ITEM _src ${_model_src})
    add_library(ventilon_${name}_model STATIC ${_model_src})
    target_include_directories(ventilon_${name}_model PUBLIC ${PROJECT_SOURCE_DIR}/src)
    foreach(d IN LISTS ARG_MODEL_DEPS)
      list(APPEND _model_deps ventilon_${d}_model)
    endforeach()
    target_link_libraries(ventilon_${name}_model PUBLIC ${_model_deps} Qt6::Core Qt6::Gui)
    set(_model_deps ventilon_${name}_model)
  endif()
  if(NOT _src)
    # A folder with no code yet still links, so its users build.
    add_library(ventilon_${name} INTERFACE)
    target_include_directories(ventilon_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set(_kind INTERFACE)
  else()
    add_library(ventilon_${name} STATIC ${_src})
    target_include_directories(ventilon_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(_kind PUBLIC)
  endif()
  set(_qt)
  foreach(q IN LISTS ARG_QT)
    list(APPEND _qt Qt6::${q})
  endforeach()
  set(_deps)
  foreach(d IN LISTS ARG_DEPS)
    list(APPEND _deps ventilon_${d})
  endforeach()
  target_link_libraries(ventilon_${name} ${_kind} ${_model_deps} ${_deps} ${_qt})
endfunction()
# One Qt Test executable per folder of tests/, linking the libraries it names; each test class in
# it (VENTILON_TEST) is a CTest entry of its own, "<folder>.<class>", found after every build.
# A hung function is stopped by Qt Test's watchdog, which names it, before CTest's limit.
function(ventilon_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${_src} ${PROJECT_SOURCE_DIR}/tests/testmain.cpp)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  set(_libs)
  foreach(l IN LISTS ARG_LIBS)
    list(APPEND _libs ventilon_${l})
  endforeach()
  target_link_libraries(test_${name} PRIVATE ${_libs} ventilon_resources Qt6::Test Qt6::Widgets)
  target_compile_definitions(test_${name} PRIVATE TESTS_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                             TESTS_BIN_DIR="${PROJECT_BINARY_DIR}")
  set(_classes ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_classes.cmake)
  add_custom_command(TARGET test_${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:test_${name}> -DNAME=${name} -DOUT=${_classes}
                             -DTIMEOUT=300 -DFUNCTION_TIMEOUT=240 -P ${PROJECT_SOURCE_DIR}/cmake/VentilonTestClasses.cmake
                     VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
  file(WRITE ${_include} "if(EXISTS [=[${_classes}]=])\n  include([=[${_classes}]=])\nelse()\n"
                         "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
