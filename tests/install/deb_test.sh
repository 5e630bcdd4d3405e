#!/usr/bin/env bash
# Builds the Debian package of the build tree BUILD_DIR with CPack, installs it with dpkg, runs
# the golden dialogue GOLDEN_DIR/sat-temperature-first-pass through the installed /usr/bin/d2o,
# checks its output byte for byte and that the manual page is installed, and removes the package
# again. Changes the machine while it runs: needs root, and refuses to touch an installed d2o.
# Exit status 77 (skipped) when not root.
set -euo pipefail

build_dir=$1
golden_dir=$2
dialogue=sat-temperature-first-pass

if [ "$(id -u)" -ne 0 ]; then
  echo "deb_test: needs root to install the package; skipped"
  exit 77
fi
if dpkg-query -W -f='${Status}' d2o 2>/dev/null | grep -q 'install ok installed'; then
  echo "deb_test: a d2o package is already installed; not replacing it"
  exit 1
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then dpkg -r d2o >/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
package=$(find "$work" -maxdepth 1 -name 'd2o_*.deb')
echo "deb_test: built $(basename "$package")"
dpkg-deb --field "$package" Package Version Maintainer Depends

depends=$(dpkg-deb --field "$package" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
  [[ $depends == *"$library"* ]] || { echo "deb_test: Depends lacks $library"; exit 1; }
done

dpkg -i "$package"
installed=1

[ -f /usr/share/man/man1/d2o.1.gz ] || { echo "deb_test: no /usr/share/man/man1/d2o.1.gz"; exit 1; }
/usr/bin/d2o <"$golden_dir/$dialogue.in" >"$work/$dialogue.out"
cmp "$golden_dir/$dialogue.out" "$work/$dialogue.out"
echo "deb_test: /usr/bin/d2o answered $dialogue as expected"

dpkg -r d2o
installed=0
if [ -e /usr/bin/d2o ]; then echo "deb_test: /usr/bin/d2o left after removal"; exit 1; fi
echo "deb_test: package installed, ran and removed cleanly"
