# Runs PROGRAM --headless --frames FRAMES with an empty per-user data folder;
# fails unless it exits 0, is silent on stderr and leaves that folder empty.
set(local ${WORK}/localappdata)
file(REMOVE_RECURSE ${local})
file(MAKE_DIRECTORY ${local})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LOCALAPPDATA=${local} ${PROGRAM} --headless --frames ${FRAMES}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit status ${result}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "unexpected output on stderr:\n${err}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true ${local}/*)
if(left)
  message(FATAL_ERROR "the start-up wrote files:\n${left}")
endif()
