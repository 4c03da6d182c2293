# Runs PROGRAM --headless --frames FRAMES with an empty per-user data folder
# under WORK; fails unless it exits 0, is silent on stderr and leaves that
# folder empty. With SCREENSHOT, it also asks for the last frame there and
# checks that it is a PNG file of WIDTH x HEIGHT pixels.
set(local ${WORK}/localappdata-${FRAMES})
file(REMOVE_RECURSE ${local})
file(MAKE_DIRECTORY ${local})
set(extra)
if(SCREENSHOT)
  file(REMOVE ${SCREENSHOT})
  set(extra --screenshot ${SCREENSHOT})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LOCALAPPDATA=${local} ${PROGRAM} --headless --frames ${FRAMES} ${extra}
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
  message(FATAL_ERROR "the run wrote files:\n${left}")
endif()
if(NOT SCREENSHOT)
  return()
endif()
if(NOT EXISTS ${SCREENSHOT})
  message(FATAL_ERROR "no picture written\nstdout:\n${out}")
endif()
# Signature, then the IHDR chunk: length, "IHDR", width and height (big-endian).
file(READ ${SCREENSHOT} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 24 8 chunk)
string(SUBSTRING "${head}" 32 8 w)
string(SUBSTRING "${head}" 40 8 h)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "not a PNG file: ${head}")
endif()
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL ${WIDTH} OR NOT h EQUAL ${HEIGHT})
  message(FATAL_ERROR "picture of ${w} x ${h}, expected ${WIDTH} x ${HEIGHT}")
endif()
