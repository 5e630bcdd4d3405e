#!/usr/bin/env bash
# Makes the Debian packages of the build tree BUILD_DIR with CPack into a fresh folder WORK and
# checks them with lintian: no error and no warning. Needs no root and changes nothing outside
# WORK.
#
# Usage: lintian_test.sh BUILD_DIR WORK
set -euo pipefail
build_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
packages=("$work"/*.deb)
for package in "${packages[@]}"; do echo "lintian_test: $(basename "$package")"; done
lintian --fail-on error,warning "${packages[@]}" 2> >(grep -v 'root privileges' >&2)
echo "lintian_test: lintian reports no error and no warning"
