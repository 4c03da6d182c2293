# Helpers that give every folder's library and tests the same shape.

# zarn_library(name SOURCES ... [DEPS ...])
function(zarn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zarn_tests(name SOURCES ... [DEPS ...]): one test program per folder.
function(zarn_tests name)
  if(NOT ZARN_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zarn_test_main)
  target_compile_definitions(${name} PRIVATE ZARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The bound only catches a test that hangs: on a machine loaded far above its
  # cores the longest whole runs (a tutorial, a play-test with the game) take
  # several times their idle minute, and must come out slower, not failed.
  # The label names the program, so that the test command can leave to the
  # whole runs the programs they run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 1200 LABELS ${name})
  zarn_test_program(${name})
endfunction()

# zarn_test_program(name): lists a GoogleTest program in the build's
# test_programs.txt, which the test command runs whole and shuffled.
function(zarn_test_program name)
  set_property(GLOBAL APPEND PROPERTY ZARN_TEST_PROGRAMS ${name})
endfunction()

# Writes test_programs.txt: one program's path a line.
function(zarn_write_test_programs)
  get_property(programs GLOBAL PROPERTY ZARN_TEST_PROGRAMS)
  set(lines "")
  foreach(program ${programs})
    string(APPEND lines "$<TARGET_FILE:${program}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_programs.txt CONTENT "${lines}")
endfunction()

# zarn_benchmark(name SOURCES ... [DEPS ...])
function(zarn_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# zarn_folder(name [EXCLUDE file...] [DEPS ...] [TEST_DEPS ...]): the library of
# the current folder from its .cpp files, and its test program from the
# *_test.cpp files. An excluded file is in neither (a test file that is a
# program of its own is excluded, or its tests would run twice).
function(zarn_folder name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM tests ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  zarn_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  if(tests)
    zarn_tests(${name}_tests SOURCES ${tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()
