# Debian packages of what `cmake --install` installs, one per install component: `cpack -G DEB`
# in the build tree writes
# - d2o_<version>_<arch>.deb: the programs d2o and d2o-table with their manual pages;
# - libd2o0_<version>_<arch>.deb: the shared library libd2o.so.0, with its shlibs file (where the
#   shared library is built);
# - libd2o-dev_<version>_<arch>.deb: the static library, the shared library's link, the headers,
#   the CMake package and the pkg-config file;
# - libd2o-fortran-dev_<version>_<arch>.deb: the Fortran module (when it is built);
# - python3-d2o_<version>_<arch>.deb: the Python module (when it is built);
# - octave-d2o_<version>_<arch>.deb: the MATLAB/Octave functions (when they are built), from the
#   install component octave.
# Each installs under /usr, with its run-time dependencies found by dpkg-shlibdeps, its manual
# pages compressed, a copyright file and a Debian changelog, as Debian wants them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME d2o)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "d2o maintainers <d2o@example.org>")
# Each package's description below starts with its own synopsis line. CPack puts the
# project-wide summary before it unless that summary is CPack's own default text, so it is left
# at that text.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL d2o libd2o-dev)
if(D2O_SHARED_LIBRARY)
  list(APPEND CPACK_COMPONENTS_ALL libd2o0)
endif()
if(TARGET d2o_fortran)
  list(APPEND CPACK_COMPONENTS_ALL libd2o-fortran-dev)
endif()
if(TARGET d2o_python)
  list(APPEND CPACK_COMPONENTS_ALL python3-d2o)
endif()
if(TARGET d2o_octave)
  list(APPEND CPACK_COMPONENTS_ALL octave)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian wants the extended descriptions in lines of at most 80 characters.
set(CPACK_DEBIAN_D2O_PACKAGE_NAME d2o)
set(CPACK_DEBIAN_D2O_PACKAGE_SECTION science)
string(CONCAT CPACK_COMPONENT_D2O_DESCRIPTION
  "thermodynamic property tables of heavy water\n"
  "An interactive console program that prints saturation tables (by temperature\n"
  "or by pressure) and single-phase tables at a fixed pressure of the\n"
  "thermodynamic properties of heavy water (D2O), as a long-lived legacy program\n"
  "printed them, and d2o-table, which writes the same tables and those of the\n"
  "IAPWS-2017 formulation as text, CSV or JSON.")

set(CPACK_DEBIAN_LIBD2O0_PACKAGE_NAME libd2o0)
set(CPACK_DEBIAN_LIBD2O0_PACKAGE_SECTION libs)
# The shlibs file: a program linked with libd2o.so.0 of this version needs at least this version.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
string(CONCAT CPACK_COMPONENT_LIBD2O0_DESCRIPTION
  "heavy-water property library (shared library)\n"
  "The properties of heavy water (D2O) of the d2o tables, value for value, and\n"
  "those of the IAPWS-2017 formulation, as the shared library libd2o.so.0 with a\n"
  "C++ and a C interface.")

set(CPACK_DEBIAN_LIBD2O-DEV_PACKAGE_NAME libd2o-dev)
set(CPACK_DEBIAN_LIBD2O-DEV_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_COMPONENT_LIBD2O-DEV_DESCRIPTION
  "heavy-water property library (development files)\n"
  "The properties of heavy water (D2O) of the d2o tables, value for value, and\n"
  "those of the IAPWS-2017 formulation, for C++ and C programs: the headers\n"
  "<d2o/d2o.h>, <d2o/iapws2017.h> and <d2o/c_api.h>, the static library, a CMake\n"
  "package (find_package(d2o), targets d2o::d2o and d2o::d2o_static) and a\n"
  "pkg-config file (pkg-config --cflags --libs d2o).")
if(D2O_SHARED_LIBRARY)
  set(CPACK_DEBIAN_LIBD2O-DEV_PACKAGE_DEPENDS "libd2o0 (= ${PROJECT_VERSION})")
endif()

set(CPACK_DEBIAN_LIBD2O-FORTRAN-DEV_PACKAGE_NAME libd2o-fortran-dev)
set(CPACK_DEBIAN_LIBD2O-FORTRAN-DEV_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_COMPONENT_LIBD2O-FORTRAN-DEV_DESCRIPTION
  "heavy-water property library for Fortran (development files)\n"
  "The properties of heavy water (D2O) of the d2o tables, value for value, and\n"
  "those of the IAPWS-2017 formulation, for Fortran programs: the module d2o\n"
  "(use d2o) with elemental functions and subroutines taking stat and errmsg,\n"
  "its library and a pkg-config file (pkg-config --cflags --libs d2o-fortran).")
if(TARGET d2o_fortran)
  set(CPACK_DEBIAN_LIBD2O-FORTRAN-DEV_PACKAGE_DEPENDS "libd2o-dev (= ${PROJECT_VERSION})")
  # The compiler that built it (gfortran-12), or another that reads the format (gfortran-mod-15).
  if(D2O_FORTRAN_MODULE_FORMAT MATCHES "^gfortran-mod-")
    string(REGEX MATCH "^[0-9]+" gfortran_major "${CMAKE_Fortran_COMPILER_VERSION}")
    string(APPEND CPACK_DEBIAN_LIBD2O-FORTRAN-DEV_PACKAGE_DEPENDS
      ", gfortran-${gfortran_major} | ${D2O_FORTRAN_MODULE_FORMAT}")
  endif()
endif()

set(CPACK_DEBIAN_PYTHON3-D2O_PACKAGE_NAME python3-d2o)
set(CPACK_DEBIAN_PYTHON3-D2O_PACKAGE_SECTION python)
string(CONCAT CPACK_COMPONENT_PYTHON3-D2O_DESCRIPTION
  "heavy-water property library for Python 3\n"
  "The properties of heavy water (D2O) of the d2o tables, value for value, and\n"
  "those of the IAPWS-2017 formulation, as the Python 3 module d2o.")
if(TARGET d2o_python)
  # The module is built for one Python version: the interpreter of that version. Its arrays are
  # NumPy's.
  list(GET D2O_PYTHON_VERSIONS 0 python_version)
  list(GET D2O_PYTHON_VERSIONS 1 python_next_version)
  set(CPACK_DEBIAN_PYTHON3-D2O_PACKAGE_DEPENDS
    "python3 (>= ${python_version}~), python3 (<< ${python_next_version}), python3-numpy")
endif()

set(CPACK_DEBIAN_OCTAVE_PACKAGE_NAME octave-d2o)
set(CPACK_DEBIAN_OCTAVE_PACKAGE_SECTION math)
string(CONCAT CPACK_COMPONENT_OCTAVE_DESCRIPTION
  "heavy-water property functions for Octave\n"
  "The properties of heavy water (D2O) of the IAPWS-2017 formulation and of the\n"
  "d2o tables as Octave functions on arrays (d2o_state, d2o_saturation,\n"
  "d2o_derivative, d2o_viscosity, d2o_legacy, ...) in /usr/share/d2o/matlab\n"
  "(addpath), their gateway linked with the static library.")
# The gateway calls Octave's MEX functions, which the interpreter provides when it loads it.
set(CPACK_DEBIAN_OCTAVE_PACKAGE_DEPENDS octave)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLibraryTrigger.cmake)

include(CPack)
