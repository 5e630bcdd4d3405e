# Runs PROGRAM and passes when it ends with a failure status, having written the error stop line
# EXPECTED (a regular expression) to its standard error, and has not written "went on".
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status 0:\n${out}${err}")
endif()
if(NOT err MATCHES "${EXPECTED}" OR out MATCHES "went on")
  message(FATAL_ERROR "${PROGRAM} (status ${status}) did not stop as expected:\n${out}${err}")
endif()
message(STATUS "${PROGRAM}: status ${status}: ${err}")
