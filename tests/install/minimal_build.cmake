# Configures this source tree SOURCE in BUILD as a machine with only cmake and a C++ compiler
# would (every optional package hidden), checks that each optional part says once what it needs,
# builds the d2o program alone and runs the golden dialogue GOLDEN/sat-temperature-first-pass
# through it byte for byte.
file(REMOVE_RECURSE "${BUILD}")
set(hidden)
foreach(package IN ITEMS CLI11 GTest benchmark Python3 pybind11 Octave)
  list(APPEND hidden -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}" -G "${GENERATOR}"
                        -DCMAKE_CXX_COMPILER=${COMPILER} ${hidden} --no-warn-unused-cli
                OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output
                COMMAND_ERROR_IS_FATAL ANY)
foreach(part IN ITEMS "d2o-table" "d2o-bench" "d2o Python module" "d2o MATLAB/Octave functions"
                       "d2o tests")
  string(REGEX MATCHALL "-- ${part}: not built \\(needs [^\n]+\\)\n" lines "${configure_output}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(SEND_ERROR "configure printed ${count} lines for the skipped ${part}:\n"
                       "${configure_output}")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target d2o_program
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(dialogue sat-temperature-first-pass)
execute_process(COMMAND "${BUILD}/d2o" INPUT_FILE "${GOLDEN}/${dialogue}.in"
                OUTPUT_FILE "${BUILD}/${dialogue}.out" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GOLDEN}/${dialogue}.out"
                        "${BUILD}/${dialogue}.out"
                RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "d2o built alone: output of ${dialogue} differs from the golden dialogue")
endif()
