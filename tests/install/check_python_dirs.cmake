# Installs the Python module of the build tree BUILD_DIR (configuration CONFIG) with
# `cmake --install --component python3-d2o` for each prefix of PREFIXES (separated by colons),
# into a DESTDIR below WORK, and checks that the one file installed (beside its copyright file)
# is the module, in a folder that PYTHON searches: its sys.path, asked of the interpreter in
# isolated mode, so that no PYTHONPATH counts.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PYTHON}" -I -c "import sys; print(';'.join(sys.path))"
                OUTPUT_VARIABLE search_path OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE ":" ";" prefixes "${PREFIXES}")
foreach(prefix IN LISTS prefixes)
  set(destdir "${WORK}/destdir")
  file(REMOVE_RECURSE "${destdir}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${destdir}"
            "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
            --component python3-d2o --prefix "${prefix}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE installed RELATIVE "${destdir}" "${destdir}/*")
  list(FILTER installed EXCLUDE REGEX "/share/doc/python3-d2o/")
  list(LENGTH installed count)
  if(NOT count EQUAL 1 OR NOT installed MATCHES "/d2o[.][^/]*[.]so$")
    message(SEND_ERROR "prefix ${prefix}: installed ${installed}, not the module alone")
    continue()
  endif()
  get_filename_component(folder "/${installed}" DIRECTORY)
  if(NOT folder IN_LIST search_path)
    message(SEND_ERROR "prefix ${prefix}: the module is in ${folder}, which ${PYTHON} does not "
                       "search (${search_path})")
  else()
    message(STATUS "prefix ${prefix}: ${folder}")
  endif()
endforeach()
