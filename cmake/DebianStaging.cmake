# CPack step run on the staged package trees before the packages are made. Compresses every
# manual page under share/man with `gzip -9n` (maximal compression, no name or time stamp, so the
# packages are reproducible), and adds to each package the Debian changelog of this native
# package, share/doc/<package>/changelog.gz, beside its copyright file; the changelog points to
# the project's CHANGELOG.md (in the d2o package) for the changes.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*.[1-9]")
list(FILTER pages INCLUDE REGEX "/share/man/man[1-9]/[^/]+$")
file(GLOB_RECURSE copyrights "${CPACK_TEMPORARY_DIRECTORY}/copyright")
list(FILTER copyrights INCLUDE REGEX "/share/doc/[^/]+/copyright$")

foreach(copyright IN LISTS copyrights)
  get_filename_component(docdir "${copyright}" DIRECTORY)
  get_filename_component(package "${docdir}" NAME)
  # The date honours SOURCE_DATE_EPOCH, for reproducible packages.
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE "${docdir}/changelog"
    "${package} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
    "  * Version ${CPACK_PACKAGE_VERSION}; CHANGELOG.md of the d2o package lists the changes.\n\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
  list(APPEND pages "${docdir}/changelog")
endforeach()

foreach(file IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
