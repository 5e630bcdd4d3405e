# Debian package of everything `cmake --install` installs: `cpack -G DEB` in the build tree
# writes d2o_<version>_<arch>.deb, installing under /usr, with its run-time dependencies found
# by dpkg-shlibdeps, its manual pages compressed and a Debian changelog, as Debian wants them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME d2o)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the extended description in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "An interactive console program that prints saturation tables (by temperature\n"
  "or by pressure) and single-phase tables at a fixed pressure of the\n"
  "thermodynamic properties of heavy water (D2O), with the heavy-water property\n"
  "library and its headers for C++ programs.")
set(CPACK_PACKAGE_CONTACT "d2o maintainers <d2o@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)

include(CPack)
