#!/usr/bin/env bash
# Benchmark: the full-range saturation table by temperature, 4 to 370 deg C by 0.01 (36601
# rows), written as CSV by d2o-table and as the interactive table by d2o from a piped answer
# script. Prints the best wall time of each over RUNS runs and their ratio.
#
# Usage: bench/d2o_table_full_range.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
set -euo pipefail

build=${1:-build}
runs=${2:-5}
answers=$'a\nt\n4\n370\n.01\nn\n'

run_table() { "$build/d2o-table" saturation-t 4 370 0.01 --format csv -o /dev/null; }
run_dialogue() { printf '%s' "$answers" | "$build/d2o" >/dev/null; }

# Best wall time of the function over the runs, in microseconds.
best_of() {
  local best=
  for ((k = 0; k < runs; k++)); do
    local start end
    start=$(date +%s%N)
    "$1"
    end=$(date +%s%N)
    local us=$(((end - start) / 1000))
    if [[ -z $best || $us -lt $best ]]; then best=$us; fi
  done
  echo "$best"
}

table=$(best_of run_table)
dialogue=$(best_of run_dialogue)
echo "d2o-table CSV:       ${table} us"
echo "d2o interactive:     ${dialogue} us"
awk -v t="$table" -v d="$dialogue" 'BEGIN { printf "d2o-table / d2o:     %.2f\n", t / d }'
