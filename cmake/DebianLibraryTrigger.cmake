# CPack step run on the packages once they are made. CPack gives the shared library's package
# maintainer scripts that call ldconfig; Debian wants the ldconfig trigger instead. Each
# libd2o<major> package is unpacked, its postinst and postrm dropped, the trigger
# "activate-noawait ldconfig" added, and packed again (as root's files, its time stamps kept).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "/libd2o[0-9]+_[^/]*[.]deb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  file(WRITE "${tree}/DEBIAN/triggers" "activate-noawait ldconfig\n")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
