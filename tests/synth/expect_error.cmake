# Runs the renderer on a broken score: it must exit non-zero, name file:line:column,
# and leave no output file behind.
file(REMOVE ${OUT})
execute_process(COMMAND ${RENDER} ${SCORE} -o ${OUT} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the renderer accepted a broken score")
endif()
if(NOT err MATCHES "bad-score.mml:5:29: unexpected 'z'")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
if(EXISTS ${OUT})
  message(FATAL_ERROR "a broken score still wrote ${OUT}")
endif()
message(STATUS "rejected as expected: ${err}")
