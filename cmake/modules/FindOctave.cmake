# Finds GNU Octave's tools (Debian: liboctave-dev for mkoctfile, octave for octave-cli):
# Octave_FOUND when mkoctfile is found; Octave_MKOCTFILE, and Octave_CLI where octave-cli is
# installed too (the interpreter the tests run).
find_program(Octave_MKOCTFILE mkoctfile)
find_program(Octave_CLI octave-cli)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Octave REQUIRED_VARS Octave_MKOCTFILE)
