# CPack step run on the staged package tree before the package is made: compresses every manual
# page under share/man with `gzip -9n` (maximal compression, no name or time stamp, so the
# package is reproducible), as Debian policy asks.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man*/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
