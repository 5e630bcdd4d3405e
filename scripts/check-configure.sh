#!/usr/bin/env bash
# Configures the project as on machines that lack one optional package each (CLI11, fmt,
# GoogleTest, Google Benchmark, pybind11, Python 3, MPFR, Octave:
# -DCMAKE_DISABLE_FIND_PACKAGE_<name>=ON) and builds the program d2o (target d2o_program) each
# time; then as on a machine with GoogleTest and none of the others, where it builds everything
# that configuration has and runs its tests. Fails at the first configure, build or test that
# fails.
#
# Usage: scripts/check-configure.sh   (build tree: out/configure/; jobs: CMAKE_BUILD_PARALLEL_LEVEL
#                                      and CTEST_PARALLEL_LEVEL, else nproc)
#
# Every configuration is a fresh one (cmake --fresh: nothing found before is remembered) in the
# one build tree, so that d2o's objects, the same in all of them, are compiled once.
set -euo pipefail
cd "$(dirname "$0")/.."

tree=out/configure
packages=(CLI11 fmt GTest benchmark pybind11 Python3 MPFR Octave)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
mkdir -p out

# configure NAME...: a fresh configuration with the packages NAME... hidden; its log in
# out/configure.log, shown when it fails.
configure() {
  local hidden=() name
  for name in "$@"; do hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_$name=ON"); done
  echo "check-configure.sh: without $*"
  if ! cmake --fresh -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release "${hidden[@]}" \
    > out/configure.log 2>&1; then
    cat out/configure.log
    echo "check-configure.sh: configuring without $* failed" >&2
    return 1
  fi
  grep -E '^-- .*not built' out/configure.log || true
}

# build WHAT [TARGET]: builds TARGET (default: all) of the tree; its log in out/configure-build.log,
# shown when it fails.
build() {
  local what=$1 targets=()
  [ $# -gt 1 ] && targets=(--target "$2")
  if ! cmake --build "$tree" "${targets[@]}" > out/configure-build.log 2>&1; then
    cat out/configure-build.log
    echo "check-configure.sh: $what does not build" >&2
    return 1
  fi
}

for package in "${packages[@]}"; do
  configure "$package"
  build "d2o without $package" d2o_program
done

# GoogleTest alone: every part that needs nothing else, and its tests.
others=()
for package in "${packages[@]}"; do
  [ "$package" = GTest ] || others+=("$package")
done
configure "${others[@]}"
build "the tree without ${others[*]}"
ctest --test-dir "$tree" --output-on-failure --no-tests=error
