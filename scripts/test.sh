#!/usr/bin/env bash
# The test command: installs the Debian packages that the whole build, its tests and its packages
# need when some are missing (as root; otherwise prints the apt-get install line and stops), then
# builds, tests and packages everything with the release workflow, tests again with the sanitizer
# workflow, builds the web page and tests it in headless Chromium with the web workflow, and last
# builds the other platforms and checks that each prints the native bytes
# (scripts/check-platforms.sh, which installs its cross toolchains and emulators itself).
set -euo pipefail
cd "$(dirname "$0")/.."

# file: dpkg-shlibdeps reads the binaries' type with it when CPack makes the packages.
# The web page: emscripten (and fast_float, for its decimal input) builds the module, Chart.js is
# copied in, Chromium with its WebDriver and Selenium test it.
packages=(cmake make g++ libfast-float-dev libgtest-dev libgmock-dev libcli11-dev libfmt-dev
  libbenchmark-dev libmpfr-dev dpkg-dev file lintian groff-base pybind11-dev python3-dev
  python3-pytest python3-numpy emscripten libjs-chart.js chromium chromium-driver python3-selenium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/test.sh: missing Debian packages; install them first:"
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake --workflow --preset release && cmake --workflow --preset sanitize &&
  cmake --workflow --preset web && scripts/check-platforms.sh --require-correctly-rounded
