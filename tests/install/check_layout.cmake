# Checks the staged install tree STAGE, laid out in BINDIR, LIBDIR, INCLUDEDIR and MANDIR: the
# files a user and a consumer project rely on are in place (d2o-table when TABLE is ON), the
# library is the one libd2o.a, which calls no process end (checked with NM when given), the
# headers are include/d2o/ alone, and the installed d2o answers a golden dialogue from GOLDEN
# byte for byte.
set(expected
  ${BINDIR}/d2o
  ${MANDIR}/man1/d2o.1
  ${MANDIR}/man3/d2o-iapws2017.3
  ${INCLUDEDIR}/d2o/d2o.h
  ${INCLUDEDIR}/d2o/iapws2017.h
  ${INCLUDEDIR}/d2o/tables.h
  ${LIBDIR}/libd2o.a
  ${LIBDIR}/cmake/d2o/d2oConfig.cmake
  ${LIBDIR}/cmake/d2o/d2oConfigVersion.cmake
  ${LIBDIR}/cmake/d2o/d2oTargets.cmake)
if(TABLE)
  list(APPEND expected ${BINDIR}/d2o-table ${MANDIR}/man1/d2o-table.1)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${STAGE}/${file}")
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()

file(GLOB headers RELATIVE "${STAGE}/${INCLUDEDIR}" LIST_DIRECTORIES false
  "${STAGE}/${INCLUDEDIR}/*" "${STAGE}/${INCLUDEDIR}/*/*")
foreach(header IN LISTS headers)
  if(NOT header MATCHES "^d2o/")
    message(SEND_ERROR "installed outside include/d2o: ${INCLUDEDIR}/${header}")
  endif()
endforeach()
file(GLOB_RECURSE libraries RELATIVE "${STAGE}" "${STAGE}/*.a" "${STAGE}/*.so")
foreach(library IN LISTS libraries)
  if(NOT library STREQUAL "${LIBDIR}/libd2o.a" AND NOT library MATCHES "/d2o[.][^/]*[.]so$")
    message(SEND_ERROR "installed library other than libd2o.a and the Python module: ${library}")
  endif()
endforeach()

# The library never ends its caller's process: libd2o.a calls none of the C library's ends.
if(NM)
  execute_process(COMMAND "${NM}" --undefined-only "${STAGE}/${LIBDIR}/libd2o.a"
                  OUTPUT_VARIABLE undefined COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " U (exit|_exit|_Exit|quick_exit|abort)\n" ends "${undefined}")
  if(ends)
    message(SEND_ERROR "libd2o.a can end the process:${ends}")
  endif()
endif()

set(dialogue sat-temperature-first-pass)
execute_process(COMMAND "${STAGE}/${BINDIR}/d2o"
                INPUT_FILE "${GOLDEN}/${dialogue}.in"
                OUTPUT_FILE "${STAGE}/${dialogue}.out"
                RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(SEND_ERROR "installed d2o exited with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                        "${GOLDEN}/${dialogue}.out" "${STAGE}/${dialogue}.out"
                RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "installed d2o: output of ${dialogue} differs from the golden dialogue; "
                     "see ${STAGE}/${dialogue}.out")
endif()
