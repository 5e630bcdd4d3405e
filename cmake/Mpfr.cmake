# MPFR and GMP (Debian libmpfr-dev), for the generators of the function tables and the tests
# against MPFR: MPFR_FOUND and the target PkgConfig::MPFR. The host's: a cross build has none
# for its target.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(MPFR QUIET IMPORTED_TARGET GLOBAL mpfr gmp)
  endif()
endif()
