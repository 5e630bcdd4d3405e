#!/usr/bin/env bash
# The test command: installs the Debian packages that the whole build, its tests and its packages
# need when some are missing (as root; otherwise prints the apt-get install line and stops), then
# builds, tests and packages everything with the release workflow and tests again with the
# sanitizer workflow.
set -euo pipefail
cd "$(dirname "$0")/.."

# file: dpkg-shlibdeps reads the binaries' type with it when CPack makes the packages.
packages=(cmake make g++ libgtest-dev libgmock-dev libcli11-dev libfmt-dev libbenchmark-dev dpkg-dev file
  lintian groff-base pybind11-dev python3-dev python3-pytest)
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

cmake --workflow --preset release && cmake --workflow --preset sanitize
