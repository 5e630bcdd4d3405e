# Checks the staged install tree STAGE, laid out in BINDIR, LIBDIR, INCLUDEDIR and MANDIR: the
# files a user and a consumer project rely on are in place (d2o-table when TABLE is ON, the
# Fortran module in FORTRAN_MODULE_DIR when FORTRAN is ON), the library is the one libd2o
# (libd2o.a, and when SHARED is ON the shared libd2o.so.0, whose SONAME is checked with READELF and
# whose exports are the public names alone), which calls no process end (both checked with NM
# when given), the headers are include/d2o/ alone, and the installed d2o answers a golden
# dialogue from GOLDEN byte for byte.
set(expected
  ${BINDIR}/d2o
  ${MANDIR}/man1/d2o.1
  ${MANDIR}/man3/d2o-iapws2017.3
  ${INCLUDEDIR}/d2o/d2o.h
  ${INCLUDEDIR}/d2o/iapws2017.h
  ${INCLUDEDIR}/d2o/c_api.h
  ${INCLUDEDIR}/d2o/tables.h
  ${LIBDIR}/libd2o.a
  ${LIBDIR}/cmake/d2o/d2oConfig.cmake
  ${LIBDIR}/cmake/d2o/d2oConfigVersion.cmake
  ${LIBDIR}/cmake/d2o/d2oTargets.cmake
  ${LIBDIR}/pkgconfig/d2o.pc)
if(SHARED)
  list(APPEND expected ${LIBDIR}/libd2o.so ${LIBDIR}/libd2o.so.0)
endif()
if(FORTRAN)
  list(APPEND expected ${LIBDIR}/libd2o_fortran.a ${FORTRAN_MODULE_DIR}/d2o.mod
    ${LIBDIR}/pkgconfig/d2o-fortran.pc)
endif()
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
file(GLOB_RECURSE libraries RELATIVE "${STAGE}" "${STAGE}/*.a" "${STAGE}/*.so" "${STAGE}/*.so.*")
foreach(library IN LISTS libraries)
  if(NOT library MATCHES "^${LIBDIR}/libd2o([.]a|[.]so|[.]so[.][0-9.]+|_fortran[.]a)$" AND
     NOT library MATCHES "/d2o[.][^/]*[.]so$")
    message(SEND_ERROR
      "installed library other than libd2o, the Fortran module's and the Python module: ${library}")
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

# The shared library: known by its major version, and exporting the C interface (d2o_...) and the
# C++ API (d2o::..., its types' vtables and type information) alone.
if(SHARED AND READELF)
  execute_process(COMMAND "${READELF}" -d "${STAGE}/${LIBDIR}/libd2o.so"
                  OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dynamic MATCHES "\\(SONAME\\) +Library soname: \\[libd2o[.]so[.]0\\]")
    message(SEND_ERROR "libd2o.so has not the SONAME libd2o.so.0:\n${dynamic}")
  endif()
endif()
if(SHARED AND NM)
  execute_process(COMMAND "${NM}" --dynamic --defined-only --demangle
                          "${STAGE}/${LIBDIR}/libd2o.so"
                  OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" exported "${exported}")
  string(REPLACE "\n" ";" exported "${exported}")
  set(public 0)
  foreach(line IN LISTS exported)
    string(REGEX REPLACE "^[0-9a-f]* +[A-Za-z] " "" symbol "${line}")
    if(symbol MATCHES "^(d2o_|d2o::|(vtable|typeinfo|typeinfo name) for d2o::)")
      math(EXPR public "${public} + 1")
    else()
      message(SEND_ERROR "libd2o.so exports a symbol outside the public interface: ${symbol}")
    endif()
  endforeach()
  if(public LESS 50)
    message(SEND_ERROR "libd2o.so exports only ${public} public symbols")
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
