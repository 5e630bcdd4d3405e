# Checks the staged install tree STAGE, laid out in BINDIR, LIBDIR, INCLUDEDIR and MANDIR: the
# files a user and a consumer project rely on are in place, and the installed d2o answers a
# golden dialogue from GOLDEN byte for byte.
set(expected
  ${BINDIR}/d2o
  ${BINDIR}/d2o-table
  ${MANDIR}/man1/d2o.1
  ${MANDIR}/man1/d2o-table.1
  ${MANDIR}/man3/d2o-iapws2017.3
  ${INCLUDEDIR}/d2o/d2o.h
  ${INCLUDEDIR}/d2o/iapws2017.h
  ${INCLUDEDIR}/props/props.h
  ${INCLUDEDIR}/console/console.h
  ${LIBDIR}/libprops.a
  ${LIBDIR}/libconsole.a
  ${LIBDIR}/cmake/d2o/d2oConfig.cmake
  ${LIBDIR}/cmake/d2o/d2oConfigVersion.cmake
  ${LIBDIR}/cmake/d2o/d2oTargets.cmake)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${STAGE}/${file}")
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()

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
