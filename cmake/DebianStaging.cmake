# CPack step run on the staged package tree before the package is made. Compresses every manual
# page under share/man with `gzip -9n` (maximal compression, no name or time stamp, so the
# package is reproducible), and adds the Debian changelog of this native package,
# share/doc/d2o/changelog.gz, which points to CHANGELOG.md beside it for the changes.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man*/*.[1-9]")
file(GLOB_RECURSE changelogs "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/d2o/CHANGELOG.md")

foreach(changelog IN LISTS changelogs)
  get_filename_component(docdir "${changelog}" DIRECTORY)
  # The date honours SOURCE_DATE_EPOCH, for reproducible packages.
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE "${docdir}/changelog"
    "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
    "  * Version ${CPACK_PACKAGE_VERSION}; CHANGELOG.md lists the changes.\n\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
  list(APPEND pages "${docdir}/changelog")
endforeach()

foreach(file IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
