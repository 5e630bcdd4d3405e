# Installation, in the five parts the Debian packages take (CPack components):
# - d2o: the programs d2o and d2o-table (cli/) with their manual pages and documentation;
# - libd2o0: the shared library libd2o.so.0 (where it is built);
# - libd2o-dev: the static library libd2o.a, the shared library's link libd2o.so, the headers
#   include/d2o/, the CMake package (find_package(d2o), targets d2o::d2o and d2o::d2o_static) and
#   the pkg-config file d2o.pc in the library folder;
# - libd2o-fortran-dev: the Fortran module (when it is built): its module file d2o.mod, its library
#   libd2o_fortran.a (target d2o::fortran) and d2o-fortran.pc;
# - python3-d2o: the Python module (python/).
# Nothing else is installed: the internal libraries live inside libd2o, their headers stay in the
# source tree.
include(CMakePackageConfigHelpers)

set(D2O_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/d2o)

install(TARGETS d2o_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT d2o)
install(FILES man/d2o.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT d2o)
install(FILES CHANGELOG.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT d2o)

set(d2o_libraries d2o_static)
if(D2O_SHARED_LIBRARY)
  list(APPEND d2o_libraries d2o)
endif()
install(TARGETS ${d2o_libraries} EXPORT d2oTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libd2o-dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libd2o0 NAMELINK_COMPONENT libd2o-dev)
install(DIRECTORY api/include/d2o DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT libd2o-dev)
install(FILES man/d2o-iapws2017.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT libd2o-dev)
install(EXPORT d2oTargets NAMESPACE d2o:: DESTINATION ${D2O_INSTALL_CMAKEDIR}
  COMPONENT libd2o-dev)
configure_package_config_file(cmake/d2oConfig.cmake.in ${PROJECT_BINARY_DIR}/d2oConfig.cmake
  INSTALL_DESTINATION ${D2O_INSTALL_CMAKEDIR})
# 0.x releases may change the interface with every minor version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/d2oConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/d2oConfig.cmake ${PROJECT_BINARY_DIR}/d2oConfigVersion.cmake
  DESTINATION ${D2O_INSTALL_CMAKEDIR} COMPONENT libd2o-dev)

# The pkg-config files (d2o.pc: pkg-config --cflags --libs d2o, --static for libd2o.a), written
# as they are installed, with the prefix installed to (/usr for the Debian packages).
set(D2O_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# d2o_install_pkgconfig(<name> <component>): cmake/pkgconfig/<name>.pc.in, its @VARIABLES@ those
# of this configuration and @D2O_INSTALL_PREFIX@ the prefix installed to.
function(d2o_install_pkgconfig name component)
  set(D2O_INSTALL_PREFIX "@D2O_INSTALL_PREFIX@")  # kept for the installation
  configure_file(cmake/pkgconfig/${name}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in @ONLY)
  set(configured ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in)
  set(installed ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc)
  install(CODE "
    file(READ \"${configured}\" text)
    string(REPLACE \"@D2O_INSTALL_PREFIX@\" \"\${CMAKE_INSTALL_PREFIX}\" text \"\${text}\")
    file(WRITE \"${installed}\" \"\${text}\")" COMPONENT ${component})
  install(FILES ${installed} DESTINATION ${D2O_PKGCONFIG_DIR} COMPONENT ${component})
endfunction()
d2o_install_pkgconfig(d2o libd2o-dev)

# The Fortran module: its library libd2o_fortran.a (target d2o::fortran), its module file and
# d2o-fortran.pc (pkg-config --cflags --libs d2o-fortran).
if(TARGET d2o_fortran)
  install(TARGETS d2o_fortran EXPORT d2oTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libd2o-fortran-dev)
  get_target_property(module_directory d2o_fortran Fortran_MODULE_DIRECTORY)
  install(FILES ${module_directory}/d2o.mod DESTINATION ${D2O_FORTRAN_MODULE_DIR}
    COMPONENT libd2o-fortran-dev)
  d2o_install_pkgconfig(d2o-fortran libd2o-fortran-dev)
endif()

# Each package's copyright file, as Debian wants it in share/doc/<package>/.
foreach(package IN ITEMS d2o libd2o0 libd2o-dev libd2o-fortran-dev python3-d2o octave-d2o)
  set(component ${package})
  if((package STREQUAL "libd2o0" AND NOT D2O_SHARED_LIBRARY) OR
     (package STREQUAL "libd2o-fortran-dev" AND NOT TARGET d2o_fortran))
    continue()
  endif()
  if(package STREQUAL "python3-d2o" AND NOT TARGET d2o_python)
    continue()
  endif()
  if(package STREQUAL "octave-d2o")
    if(NOT TARGET d2o_octave)
      continue()
    endif()
    set(component octave)
  endif()
  install(FILES debian/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${component})
endforeach()
