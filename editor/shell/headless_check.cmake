# Runs PROGRAM --headless --frames FRAMES; fails unless it exits 0 and
# writes nothing to standard error.
execute_process(
  COMMAND ${PROGRAM} --headless --frames ${FRAMES}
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
