# Formats the manual page PAGE with GROFF at its strictest warning level; any warning fails.
execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
                ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -ww on ${PAGE} (status ${status}):\n${warnings}")
endif()
