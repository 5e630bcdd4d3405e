#!/usr/bin/env bash
# `pip install .` as a user does it from a clone: copies the source tree SOURCE (without its
# build trees and Git data) into WORK/src, makes a virtual environment WORK/venv of PYTHON that
# sees the system's packages (numpy, setuptools, wheel), installs the module into it offline
# without build isolation, and runs CHECK with the environment's interpreter, outside the
# source tree, on the example EXAMPLE, which must print OUTPUT, with VERSION, the version the
# module must report.
set -euo pipefail
python=$1 source=$2 work=$3 check=$4 example=$5 output=$6 version=$7

rm -rf "$work"
mkdir -p "$work/src"
tar -C "$source" --anchored --exclude=./.git --exclude=./out --exclude='./build*' \
  --exclude='./*.egg-info' -cf - . | tar -C "$work/src" -xf -
"$python" -m venv --system-site-packages "$work/venv"
# No pip configuration of the machine: no index, no other wheels.
export PIP_CONFIG_FILE=/dev/null
(cd "$work/src" &&
  "$work/venv/bin/python" -m pip install --no-build-isolation --no-index . >"$work/pip.log" 2>&1) ||
  { cat "$work/pip.log"; exit 1; }
cd "$work"
"$work/venv/bin/python" -B "$check" "$version" "$work/venv" "$example" "$output"
