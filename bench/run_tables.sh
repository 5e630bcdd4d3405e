#!/usr/bin/env bash
# Whole-program benchmark: feeds d2o the dialogues of the three full-range tables with the output
# going to /dev/null, and prints for each the best wall time of a few runs, the rows per second
# and the peak resident memory; then times d2o-table writing the temperature table as CSV against
# the interactive program writing the same table; then times d2o-table writing each table in
# the three formulations (legacy, iapws2017, compare) as text, against the legacy one, and
# against the legacy one on one processor.
#
# Usage: bench/run_tables.sh [BUILD_DIR [RUNS]]   (defaults: build, 5)
# BUILD_DIR holds d2o, d2o-table and d2o-measure (a Release build).
set -euo pipefail

build=${1:-build}
runs=${2:-5}
for program in d2o d2o-table d2o-measure; do
  if [ ! -x "$build/$program" ]; then
    echo "run_tables.sh: $build/$program not found (build it first)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# best_of INPUT COMMAND...: "SECONDS PEAK_KB", the least wall time and the largest peak memory
# of $runs runs.
best_of() {
  local input=$1 best="" peak=0 seconds kb
  shift
  for ((run = 0; run < runs; ++run)); do
    read -r seconds kb < <("$build/d2o-measure" "$input" "$@")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
    ((kb > peak)) && peak=$kb
  done
  echo "$best $peak"
}

# The tables: name, rows, target seconds, dialogue (menu, base, range, and "n" at "Another").
tables=(
  "saturation by temperature, 4 to 370 C by 0.01|36601|0.3|a\nt\n4\n370\n.01\nn\n"
  "saturation by pressure, 1 to 21000 kPa by 1|21000|0.5|a\np\n1\n21000\n1\nn\n"
  "single phase at 10000 kPa, 4 to 370 C by 0.01|36601|0.5|b\n10000\n4\n370\n.01\nn\n"
)

printf '%-48s %7s %9s %11s %8s %s\n' "d2o, output to /dev/null" rows seconds rows/s "peak KB" target
interactive_seconds=""
for entry in "${tables[@]}"; do
  IFS='|' read -r name rows target dialogue <<<"$entry"
  printf '%b' "$dialogue" >"$work/dialogue"
  # The timings count only if the program wrote the whole table and ended normally.
  if ! "$build/d2o" <"$work/dialogue" | tail -c 64 | grep -q 'Stop - Program terminated'; then
    echo "run_tables.sh: d2o did not finish the table: $name" >&2
    exit 1
  fi
  read -r seconds kb < <(best_of "$work/dialogue" "$build/d2o")
  [ -z "$interactive_seconds" ] && interactive_seconds=$seconds
  verdict=$(awk -v s="$seconds" -v t="$target" 'BEGIN { print (s < t ? "met" : "MISSED") }')
  printf '%-48s %7d %9.3f %11.0f %8d < %s s: %s\n' "$name" "$rows" "$seconds" \
    "$(awk -v r="$rows" -v s="$seconds" 'BEGIN { print r / s }')" "$kb" "$target" "$verdict"
done

echo
: >"$work/empty"
read -r csv_seconds csv_kb < <(best_of "$work/empty" "$build/d2o-table" saturation-t 4 370 0.01 \
  --format csv)
printf 'd2o-table saturation-t 4 370 0.01 --format csv: %.3f s, peak %d KB\n' "$csv_seconds" \
  "$csv_kb"
printf 'interactive d2o, same table:                     %.3f s\n' "$interactive_seconds"
awk -v c="$csv_seconds" -v i="$interactive_seconds" 'BEGIN {
  printf "CSV at least as fast as the interactive program: %s (%.2f times its time)\n",
    (c <= i ? "yes" : "NO"), c / i
}'

# d2o-table computes the rows of a long table on one thread per processor it may use; the
# column "legacy/1" is the legacy table on the first of them alone (taskset), as one thread
# computes it.
echo
processors=$(nproc)
first_cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
printf 'd2o-table, text to /dev/null, seconds, on %d processors\n' "$processors"
printf '%-36s %9s %9s %9s %9s\n' "table" legacy/1 legacy iapws2017 compare
formulation_tables=(
  "saturation-t 4 370 0.01"
  "saturation-p 1 21000 1"
  "single-phase 10000 4 370 0.01"
)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for table in "${formulation_tables[@]}"; do
  read -r -a args <<<"$table"
  read -r one_cpu kb < <(best_of "$work/empty" taskset -c "$first_cpu" "$build/d2o-table" \
    "${args[@]}" --formulation legacy)
  times=()
  for formulation in legacy iapws2017 compare; do
    read -r seconds kb < <(best_of "$work/empty" "$build/d2o-table" "${args[@]}" \
      --formulation "$formulation")
    times+=("$seconds")
  done
  printf '%-36s %9.3f %9.3f %9.3f %9.3f  iapws2017/legacy %s, compare/legacy %s, ' "$table" \
    "$one_cpu" "${times[0]}" "${times[1]}" "${times[2]}" "$(ratio "${times[1]}" "${times[0]}")" \
    "$(ratio "${times[2]}" "${times[0]}")"
  printf 'compare/legacy-1 %s\n' "$(ratio "${times[2]}" "$one_cpu")"
done
