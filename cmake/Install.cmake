# Installation: the d2o program and its manual page in bin/ and share/man/man1/, the property
# library and the console runtime it links with their headers in lib/ and include/, and an
# exported CMake package, so that another project can find_package(d2o) and link d2o::d2o.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(D2O_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/d2o)

install(TARGETS d2o_program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/d2o.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES CHANGELOG.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The headers are included by folder (<props/props.h>, <console/console.h>) from include/.
foreach(library IN ITEMS d2o console props extended elementary)
  target_include_directories(${library} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()
install(TARGETS d2o console props iapws extended elementary EXPORT d2oTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY console props extended DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h"
  PATTERN "internal.h" EXCLUDE
  PATTERN "include" EXCLUDE)
# The public API: <d2o/d2o.h> and <d2o/iapws2017.h>.
install(DIRECTORY api/include/d2o DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT d2oTargets NAMESPACE d2o:: DESTINATION ${D2O_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/d2oConfig.cmake.in ${PROJECT_BINARY_DIR}/d2oConfig.cmake
  INSTALL_DESTINATION ${D2O_INSTALL_CMAKEDIR})
# 0.x releases may change the interface with every minor version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/d2oConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/d2oConfig.cmake ${PROJECT_BINARY_DIR}/d2oConfigVersion.cmake
  DESTINATION ${D2O_INSTALL_CMAKEDIR})
