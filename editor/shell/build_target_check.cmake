# Asks the Ninja build in BUILD what its target `morvick` builds (NINJA -t
# query, which reads the build files and builds nothing); fails unless that
# is PROGRAM, the editor, and not another program of that file name.
file(RELATIVE_PATH program ${BUILD} ${PROGRAM})
execute_process(
  COMMAND ${NINJA} -C ${BUILD} -t query morvick
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build has no target morvick (status ${result}):\n${out}${err}")
endif()
# The target's inputs, one a line, after "input: phony".
string(REGEX MATCH "input: phony\n([^\n]*\n)*" inputs "${out}")
string(REGEX MATCHALL "\n +[^ \n][^\n]*" lines "${inputs}")
set(found FALSE)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL program)
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "the target morvick builds something other than ${program}:\n${out}")
endif()
