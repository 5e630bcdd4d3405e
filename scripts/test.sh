#!/usr/bin/env bash
# The test command: installs the Debian packages that the whole build, its tests and its packages
# need when some are missing (as root; otherwise prints the apt-get install line and stops), then
# configures the project as on machines that lack one optional package each and builds d2o, and
# with GoogleTest alone builds and tests what that has (scripts/check-configure.sh), then
# builds, tests and packages everything with the release workflow, tests again with the sanitizer
# workflow, builds the web page and tests it in headless Chromium with the web workflow, and last
# builds the other platforms and checks that each prints the native bytes
# (scripts/check-platforms.sh, which installs its cross toolchains and emulators itself). Builds
# and tests use every processor (nproc); the last lines say how close each build's tests came to
# their timeouts and how long each stage took, whether it passed or not.
set -euo pipefail
cd "$(dirname "$0")/.."

# file: dpkg-shlibdeps reads the binaries' type with it when CPack makes the packages. pkgconf and
# gfortran: the C and Fortran examples built against the installed library with pkg-config.
# python3-venv, python3-setuptools, python3-wheel: `pip install .` into a virtual environment.
# liboctave-dev (mkoctfile) builds the MATLAB/Octave functions, octave (octave-cli) tests them.
# The web page: emscripten (and fast_float, for its decimal input) builds the module, Chart.js is
# copied in, Chromium with its WebDriver and Selenium test it.
packages=(cmake make g++ libfast-float-dev libgtest-dev libgmock-dev libcli11-dev libfmt-dev
  libbenchmark-dev libmpfr-dev dpkg-dev file lintian groff-base pkgconf gfortran pybind11-dev
  python3-dev python3-pytest python3-numpy python3-venv python3-setuptools python3-wheel
  liboctave-dev octave emscripten libjs-chart.js chromium chromium-driver python3-selenium)
# install_packages: installs what is missing, or says what to install and fails.
install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/test.sh: missing Debian packages; install them first:"
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
    return 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Every processor the machine gives, for the builds and the tests (unless set already).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# stage NAME COMMAND...: runs one stage and records its time.
stage_times=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  stage_times+=("$name $((SECONDS - start)) s")
  return "$status"
}
# At the end, passed or failed: how close each tree's tests came to their timeouts, and the time
# of each stage.
report() {
  local status=$? trees=(out/configure out/release out/sanitize out/web) platform
  for platform in $(scripts/check-platforms.sh --list); do trees+=("out/$platform"); done
  echo
  python3 scripts/test-margins.py "${trees[@]}" || true
  local joined
  joined=$(printf '%s, ' "${stage_times[@]}")
  echo "Stage times: ${joined%, }; $SECONDS s in all"
  return "$status"
}
trap report EXIT

stage packages install_packages
stage configure scripts/check-configure.sh
stage release cmake --workflow --preset release
stage sanitize cmake --workflow --preset sanitize
stage web cmake --workflow --preset web
stage platforms scripts/check-platforms.sh --require-correctly-rounded
