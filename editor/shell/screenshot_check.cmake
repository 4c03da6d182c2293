# Runs PROGRAM --headless --frames 2 --screenshot OUT and checks that OUT is a
# PNG file of WIDTH x HEIGHT pixels.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${PROGRAM} --headless --frames 2 --screenshot ${OUT}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit status ${result}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no picture written\nstdout:\n${out}\nstderr:\n${err}")
endif()
# Signature, then the IHDR chunk: length, "IHDR", width and height (big-endian).
file(READ ${OUT} head LIMIT 24 HEX)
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
