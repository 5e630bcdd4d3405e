#!/usr/bin/env bash
# Builds the Debian packages of the build tree BUILD_DIR with CPack (d2o, libd2o0, libd2o-dev
# and, when the modules are built, libd2o-fortran-dev, python3-d2o and octave-d2o), checks them
# with lintian (when installed), installs them with dpkg, and checks each: the golden dialogue
# GOLDEN_DIR/sat-temperature-first-pass through the installed /usr/bin/d2o byte for byte and its
# manual page; the consumer project CONSUMER_DIR built against the installed library and run; the
# README's C and Fortran examples in EXAMPLES_DIR built with pkg-config and run
# (tests/install/pkg_config_test.sh); the module imported by /usr/bin/python3; the README's Octave
# example (tests/matlab/readme_example.m) run by octave-cli on /usr/share/d2o/matlab. Then
# removes the packages again. Changes the machine while it runs: needs root, and refuses to touch
# an installed d2o package.
# Exit status 77 (skipped) when not root.
set -euo pipefail

build_dir=$1
golden_dir=$2
consumer_dir=$3
examples_dir=$4
dialogue=sat-temperature-first-pass

if [ "$(id -u)" -ne 0 ]; then
  echo "deb_test: needs root to install the packages; skipped"
  exit 77
fi
for name in d2o libd2o0 libd2o-dev libd2o-fortran-dev python3-d2o octave-d2o; do
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    echo "deb_test: a $name package is already installed; not replacing it"
    exit 1
  fi
done

work=$(mktemp -d)
installed=()
cleanup() {
  if [ "${#installed[@]}" -gt 0 ]; then dpkg -r "${installed[@]}" >/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
packages=()
for name in d2o libd2o0 libd2o-dev libd2o-fortran-dev python3-d2o octave-d2o; do
  package=$(find "$work" -maxdepth 1 -name "${name}_*.deb")
  if [ -z "$package" ]; then
    [[ $name == python3-d2o || $name == libd2o-fortran-dev || $name == octave-d2o ]] && continue
    echo "deb_test: no $name package built"
    exit 1
  fi
  echo "deb_test: built $(basename "$package")"
  dpkg-deb --field "$package" Package Version Maintainer Depends
  packages+=("$package")
done

# Debian's own checks: no error and no warning.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "${packages[@]}" 2> >(grep -v 'root privileges' >&2)
  echo "deb_test: lintian reports no error and no warning"
fi

depends=$(dpkg-deb --field "${packages[0]}" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
  [[ $depends == *"$library"* ]] || { echo "deb_test: d2o's Depends lacks $library"; exit 1; }
done

dpkg -i "${packages[@]}"
for package in "${packages[@]}"; do installed+=("$(dpkg-deb --field "$package" Package)"); done

[ -f /usr/share/man/man1/d2o.1.gz ] || { echo "deb_test: no /usr/share/man/man1/d2o.1.gz"; exit 1; }
/usr/bin/d2o <"$golden_dir/$dialogue.in" >"$work/$dialogue.out"
cmp "$golden_dir/$dialogue.out" "$work/$dialogue.out"
echo "deb_test: /usr/bin/d2o answered $dialogue as expected"

version=$(dpkg-deb --field "${packages[0]}" Version)
cmake -S "$consumer_dir" -B "$work/consumer" -DD2O_VERSION="$version" >"$work/consumer.log" ||
  { cat "$work/consumer.log"; exit 1; }
cmake --build "$work/consumer" >>"$work/consumer.log" || { cat "$work/consumer.log"; exit 1; }
"$work/consumer/consumer" | tee "$work/consumer.out"
grep -q "consumer: all checks passed" "$work/consumer.out"
echo "deb_test: the consumer built against /usr and ran"

fortran=""
if [[ " ${installed[*]} " == *" libd2o-fortran-dev "* ]]; then
  fortran=gfortran
fi
"$(dirname "$0")/pkg_config_test.sh" "" /usr/lib "$examples_dir" "$work/pkg_config" $fortran

if [[ " ${installed[*]} " == *" python3-d2o "* ]]; then
  /usr/bin/python3 -c 'import d2o; print("deb_test: python3 imports d2o,", d2o.saturation_pressure(500.0), "kPa at 500 K")'
fi

if [[ " ${installed[*]} " == *" octave-d2o "* ]]; then
  matlab_tests=$(dirname "$0")/../matlab
  octave-cli --norc --no-history --quiet \
    --eval "addpath('/usr/share/d2o/matlab'); run('$matlab_tests/readme_example.m')" \
    >"$work/octave.out"
  cmp "$matlab_tests/readme_example.out" "$work/octave.out"
  echo "deb_test: octave-cli ran the README's example on /usr/share/d2o/matlab"
fi

dpkg -r "${installed[@]}"
installed=()
for file in /usr/bin/d2o /usr/include/d2o /usr/lib/*/libd2o.a /usr/lib/*/libd2o.so*; do
  if [ -e "$file" ]; then echo "deb_test: $file left after removal"; exit 1; fi
done
echo "deb_test: packages installed, used and removed cleanly"
