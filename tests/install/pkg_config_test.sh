#!/usr/bin/env bash
# Builds the README's examples against an installed library the way its users do, with the
# installed pkg-config files (in PCDIR): the C example as C11 with `pkg-config --cflags --libs d2o`,
# and, when FC (a Fortran compiler) is given, the Fortran example with `pkg-config --cflags
# --libs d2o-fortran`; runs each, the shared library found in LIBDIR, and compares what it prints
# with EXAMPLES/example.out: the values of a state from the reference tables and the refusal of
# a solid one. LDFLAGS, when set, are added to each link (a sanitized library needs its run-time).
#
# Usage: pkg_config_test.sh PCDIR LIBDIR EXAMPLES WORK [FC]
set -euo pipefail
pcdir=$1 libdir=$2 examples=$(cd "$3" && pwd) work=$4 fc=${5:-}
export PKG_CONFIG_PATH=$pcdir
mkdir -p "$work"
work=$(cd "$work" && pwd)
read -ra flags <<<"${LDFLAGS:-}"

# shellcheck disable=SC2046  # pkg-config's flags are words
cc -std=c11 -pedantic-errors -Wall -Wextra -Werror "$examples/example.c" \
  $(pkg-config --cflags --libs d2o) "${flags[@]}" -o "$work/example_c"
LD_LIBRARY_PATH=$libdir "$work/example_c" >"$work/example_c.out"
diff -u "$examples/example.out" "$work/example_c.out"
echo "pkg_config_test: the C example built with pkg-config d2o printed what it should"

if [ -n "$fc" ]; then
  # shellcheck disable=SC2046
  (cd "$work" && "$fc" -Wall "$examples/example.f90" $(pkg-config --cflags --libs d2o-fortran) \
    "${flags[@]}" -o "$work/example_fortran")
  LD_LIBRARY_PATH=$libdir "$work/example_fortran" >"$work/example_fortran.out"
  diff -u "$examples/example.out" "$work/example_fortran.out"
  echo "pkg_config_test: the Fortran example built with pkg-config d2o-fortran printed what it should"
fi
