# Installs the build tree BUILD_DIR (configuration CONFIG) into a fresh staging prefix STAGE, and
# removes the previous build of the consumer project, CONSUMER_BUILD, so that it is configured
# anew against this installation.
file(REMOVE_RECURSE "${STAGE}" "${CONSUMER_BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                        --config "${CONFIG}"
                COMMAND_ERROR_IS_FATAL ANY)
