#!/usr/bin/env bash
# Builds d2o for each platform of CMakePresets.json and checks that every one prints the same bytes
# as the native build (the release preset, GCC on x86-64): every golden dialogue, the fuzz corpus,
# the four big tables, d2o-table's formats and formulations, the double functions' results
# (binary64_sweep), and the platform's unit tests through CTest.
#
# Usage: scripts/check-platforms.sh [OPTIONS] [PLATFORM...]
#   PLATFORM                    any of: clang software-extended aarch64 windows-x64 wasm
#                               long-double-64 (default: all of them)
#   --require-correctly-rounded the dialogues of tests/data/golden-correctly-rounded count towards
#                               passing (also D2O_REQUIRE_CORRECTLY_ROUNDED=1); without it they are
#                               run and reported apart, as expected to fail
#   -j, --jobs N                parallel build jobs and checks (default: nproc)
#   -l, --list                  print the platforms and exit
#
# Installs the Debian packages it needs when they are missing (as root; otherwise it prints the
# apt-get line and exits 2). Prints one line per platform, with what differed below it, and exits
# 1 when any platform differs or fails to build. Work files and logs: out/platforms/.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
root=$PWD
work=$root/out/platforms

all_platforms=(clang software-extended aarch64 windows-x64 wasm long-double-64)

# The harness of the corpus replay stops a dialogue after this many lines (kMaxOutputLines in
# tests/fuzz/harness.h) and compares nothing of it; neither does this check.
corpus_line_limit=1000

# The four big tables: name and dialogue.
declare -A table_dialogue=(
  [temperature]='a\nt\n4\n370\n0.01\nn\n'
  [pressure]='a\np\n1\n21000\n1\nn\n'
  [single-phase]='b\n10000\n4\n370\n0.01\nn\n'
  [near-critical]='a\np\n20000\n21660\n0.01\nn\n'
)
# The slowest first, so that the parallel checks end together.
table_names=(near-critical single-phase temperature pressure)

# d2o-table runs compared with the native command: its three tables in its three formats, one of
# them stopping with exit status 1 near the critical point; and in the IAPWS-2017 and compare
# formulations in CSV and JSON, whose numbers show every digit of the double results.
d2o_table_runs=(
  'saturation-t 4 370 0.25 --format csv'
  'saturation-p 1 21000 50 --format json'
  'single-phase 10000 4 370 0.5'
  'saturation-p 21500 21660 0.05 --format csv'
  'single-phase 20000 300 400 1 --format json'
  'saturation-t 4 370 0.25 --format csv --formulation compare'
  'saturation-t 4 370 0.25 --format json --formulation iapws2017'
  'saturation-p 1 21000 50 --format json --formulation iapws2017'
  'saturation-p 1 21000 50 --format csv --formulation compare'
  'single-phase 20000 300 400 1 --format csv --formulation compare'
  'single-phase 1000 4 370 0.5 --format json --formulation iapws2017'
)

# The programs of a platform: the emulator that runs them and the file name suffix.
emulator_of() {
  case $1 in
    aarch64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
    windows-x64) echo "$root/cmake/toolchains/wine64-run.sh" ;;
    wasm) echo "node --no-experimental-fetch" ;;
    *) echo "" ;;
  esac
}
suffix_of() {
  case $1 in
    windows-x64) echo .exe ;;
    wasm) echo .js ;;
    *) echo "" ;;
  esac
}
packages_of() {
  case $1 in
    clang) echo clang ;;
    aarch64) echo g++-aarch64-linux-gnu qemu-user ;;
    windows-x64) echo g++-mingw-w64-x86-64-posix wine64 ;;
    wasm) echo emscripten ;;
  esac
}

# run_program PLATFORM PROGRAM INPUT_FILE OUT_BASE [ARGS...]: runs the platform's PROGRAM (d2o,
# d2o-table or binary64_sweep) with standard input from INPUT_FILE; writes OUT_BASE.out, .err and
# .status.
run_program() {
  local platform=$1 program=$2 input=$3 base=$4
  shift 4
  local tree=$root/out/$platform
  [ "$platform" = reference ] && tree=$root/out/release
  local emulator
  emulator=$(emulator_of "$platform")
  # wine's server now and then drops a client under load ("wine client error:0: recvmsg:
  # Connection reset by peer") before the program has run: then it runs twice more at most.
  local attempt
  for attempt in 1 2 3; do
    # shellcheck disable=SC2086 # the emulator is a command with its arguments
    timeout 1800 $emulator "$tree/$program$(suffix_of "$platform")" "$@" < "$input" \
      > "$base.out" 2> "$base.err"
    echo $? > "$base.status"
    grep -q '^wine client error' "$base.err" || break
  done
}

# describe_difference EXPECTED ACTUAL: one line saying where and how ACTUAL differs.
describe_difference() {
  local removed added
  removed=$(diff -a "$1" "$2" | grep -c '^<')
  added=$(diff -a "$1" "$2" | grep -c '^>')
  python3 - "$1" "$2" "$removed" "$added" <<'EOF'
import sys
expected_path, actual_path, removed, added = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
def lines_of(path):
    with open(path, 'rb') as f:
        return f.read().split(b'\n')
expected, actual = lines_of(expected_path), lines_of(actual_path)
def show(text):
    return repr(text.decode('latin-1').rstrip('\r'))[:200]
first = next((i for i in range(min(len(expected), len(actual))) if expected[i] != actual[i]), None)
total = len(expected) - 1
if first is None and len(actual) < len(expected):
    print(f'output stops after line {len(actual) - 1} of {total}; next expected {show(expected[len(actual) - 1])}')
elif first is None:
    print(f'{len(actual) - len(expected)} lines more than the {total} expected; first {show(actual[len(expected) - 1])}')
else:
    # The lines from a little before their first differing character.
    e, a = expected[first], actual[first]
    k = next((i for i in range(min(len(e), len(a))) if e[i] != a[i]), min(len(e), len(a)))
    start = max(0, k - 30)
    cut = '...' if start else ''
    ends = f'; the output ends after line {len(actual) - 1}' if len(actual) < len(expected) else ''
    # A blank line says little: show the line after it as well.
    def shown(lines, text):
        if text.strip() or first + 1 >= len(lines):
            return cut + show(text)
        return f'{show(text)} then {show(lines[first + 1])}'
    print(f'{max(removed, added)} of {total} lines differ, first at line {first + 1}: '
          f'expected {shown(expected, e[start:])}, got {shown(actual, a[start:])}{ends}')
EOF
}

# sweep_differences EXPECTED ACTUAL: for each function whose binary64_sweep lines differ, how many
# of its lines differ and the arguments where the first differing block of 1000 results starts.
sweep_differences() {
  python3 - "$1" "$2" <<'EOF'
import sys
def lines_by_function(path):
    found = {}
    with open(path, 'rb') as f:
        for line in f.read().decode('latin-1').splitlines():
            words = line.split()
            if len(words) >= 2:
                found.setdefault(words[0], {})[words[1]] = line
    return found
expected, actual = lines_by_function(sys.argv[1]), lines_by_function(sys.argv[2])
for name, lines in expected.items():
    got = actual.get(name, {})
    differing = [key for key, line in lines.items() if got.get(key) != line]
    if not differing:
        continue
    first = differing[0]
    where = (f'the first block from result {first} (arguments {" ".join(lines[first].split()[2:-1])})'
             if first.isdigit() else f'the line {lines[first]!r}')
    print(f'{name}: {len(differing)} of {len(lines)} lines differ, {where}; '
          f'binary64_sweep --all prints every result')
EOF
}

# result FILE pass|fail SECONDS DETAIL...: the record of one check.
result() {
  local file=$1 verdict=$2 seconds=$3
  shift 3
  { echo "$verdict"; echo "$seconds"; printf '%s\n' "$@"; } > "$file"
}

# compare_run EXPECTED_OUT EXPECTED_STATUS BASE: "" when the run at BASE printed EXPECTED_OUT with
# the expected exit status, else what differs.
compare_run() {
  local expected=$1 expected_status=$2 base=$3 status
  status=$(cat "$base.status")
  local what=""
  if [ "$status" != "$expected_status" ]; then
    local why=""
    [ "$status" = 124 ] && why=" (timed out)"
    what="exit status $status$why, expected $expected_status"
    [ -s "$base.err" ] && what="$what (stderr: $(head -n 1 "$base.err" | cut -c 1-120))"
  fi
  if ! cmp -s "$expected" "$base.out"; then
    what="${what:+$what; }$(describe_difference "$expected" "$base.out")"
  fi
  echo "$what"
}

# run_check PLATFORM KIND NAME: one check of a platform, recorded in
# out/platforms/PLATFORM/results/KIND-NAME.
run_check() {
  local platform=$1 kind=$2 name=$3
  local dir=$work/$platform
  local record=$dir/results/$kind-$name base=$dir/runs/$kind-$name
  local start=$SECONDS what=""
  mkdir -p "$dir/results" "$dir/runs"
  case $kind in
    golden | rounded)
      local data=$root/tests/data/golden
      [ "$kind" = rounded ] && data=$root/tests/data/golden-correctly-rounded
      run_program "$platform" d2o "$data/$name.in" "$base"
      what=$(compare_run "$data/$name.out" 0 "$base")
      ;;
    table)
      printf '%b' "${table_dialogue[$name]}" > "$base.in"
      run_program "$platform" d2o "$base.in" "$base"
      what=$(compare_run "$work/reference/table-$name.out" 0 "$base")
      ;;
    corpus)
      local input id compared=0 skipped=0 differing=()
      for input in "$root"/tests/fuzz/corpus/*; do
        id=$(basename "$input")
        if [ ! -f "$work/reference/corpus/$id.status" ]; then
          skipped=$((skipped + 1))
          continue
        fi
        compared=$((compared + 1))
        run_program "$platform" d2o "$input" "$base-$id"
        local difference
        difference=$(compare_run "$work/reference/corpus/$id.out" \
          "$(cat "$work/reference/corpus/$id.status")" "$base-$id")
        if [ -n "$difference" ]; then
          differing+=("$id: $difference")
        else
          rm -f "$base-$id".*
        fi
      done
      if [ "${#differing[@]}" -gt 0 ]; then
        what="${#differing[@]} of $compared inputs differ"
        printf '%s\n' "${differing[@]}" > "$base.differing"
      fi
      echo "$compared compared, $skipped over the harness's line limit" > "$base.count"
      ;;
    d2o-table)
      local i differing=()
      : > "$base.in"
      for i in "${!d2o_table_runs[@]}"; do
        # shellcheck disable=SC2086 # the arguments of the run
        run_program "$platform" d2o-table "$base.in" "$base-$i" ${d2o_table_runs[$i]}
        local difference
        difference=$(compare_run "$work/reference/d2o-table-$i.out" \
          "$(cat "$work/reference/d2o-table-$i.status")" "$base-$i")
        if [ "$(cat "$base-$i.status")" = "$(cat "$work/reference/d2o-table-$i.status")" ] &&
          ! cmp -s "$work/reference/d2o-table-$i.err" "$base-$i.err"; then
          difference="${difference:+$difference; }standard error differs: $(head -c 200 "$base-$i.err")"
        fi
        [ -n "$difference" ] && differing+=("d2o-table ${d2o_table_runs[$i]}: $difference")
      done
      if [ "${#differing[@]}" -gt 0 ]; then
        what="${#differing[@]} of ${#d2o_table_runs[@]} runs differ"
        printf '%s\n' "${differing[@]}" > "$base.differing"
      fi
      ;;
    sweep)
      : > "$base.in"
      run_program "$platform" binary64_sweep "$base.in" "$base"
      what=$(compare_run "$work/reference/sweep.out" 0 "$base")
      if [ -n "$what" ]; then
        sweep_differences "$work/reference/sweep.out" "$base.out" > "$base.differing"
        [ -s "$base.differing" ] && what="$(cut -d: -f1 "$base.differing" | tr '\n' ' ')differ"
      fi
      ;;
    ctest)
      # wine's server now and then drops a client under load ("recvmsg: Connection reset by
      # peer"), which fails a test that did nothing wrong: there a failed test gets two more runs.
      retry=()
      [ "$platform" = windows-x64 ] && retry=(--repeat until-pass:3)
      ctest --preset "$platform" -j 2 "${retry[@]}" > "$base.log" 2>&1
      local status=$?
      local line
      line=$(grep -E '^[0-9]+% tests passed' "$base.log" | tail -1)
      if [ "$status" -ne 0 ]; then
        what="${line:-ctest exit status $status (see $base.log)}"
        sed -n '/The following tests FAILED/,$p' "$base.log" | grep -E '^\s+[0-9]+ - ' |
          sed 's/^\s*[0-9]* - //' > "$base.differing"
      fi
      echo "${line:-no summary}" > "$base.count"
      ;;
  esac
  local seconds=$((SECONDS - start))
  if [ -n "$what" ]; then
    result "$record" fail "$seconds" "$what"
  else
    result "$record" pass "$seconds"
  fi
}

# The native outputs the platforms are compared with.
make_reference() {
  local dir=$work/reference
  mkdir -p "$dir/corpus"
  local name
  for name in "${table_names[@]}"; do
    printf '%b' "${table_dialogue[$name]}" > "$dir/table-$name.in"
    run_program reference d2o "$dir/table-$name.in" "$dir/table-$name"
  done
  local input id lines
  for input in "$root"/tests/fuzz/corpus/*; do
    id=$(basename "$input")
    # Only the first lines past the limit are needed to know the input is over it.
    "$root/out/release/d2o" < "$input" 2> /dev/null | head -n $((corpus_line_limit + 1)) \
      > "$dir/corpus/$id.out"
    local status=${PIPESTATUS[0]}
    lines=$(tr -cd '\n' < "$dir/corpus/$id.out" | wc -c)
    if [ "$lines" -gt "$corpus_line_limit" ]; then
      rm "$dir/corpus/$id.out"
    else
      echo "$status" > "$dir/corpus/$id.status"
    fi
  done
  : > "$dir/empty.in"
  local i
  for i in "${!d2o_table_runs[@]}"; do
    # shellcheck disable=SC2086 # the arguments of the run
    run_program reference d2o-table "$dir/empty.in" "$dir/d2o-table-$i" ${d2o_table_runs[$i]}
  done
  run_program reference binary64_sweep "$dir/empty.in" "$dir/sweep"
}

# The checks of one platform, as "PLATFORM KIND NAME" lines, the slowest first.
checks_of() {
  local platform=$1 name f
  for name in "${table_names[@]}"; do
    [ "$platform" != reference ] && echo "$platform table $name"
  done
  [ "$platform" != reference ] && echo "$platform corpus all" && echo "$platform ctest all" &&
    echo "$platform d2o-table all" && echo "$platform sweep all"
  for f in "$root"/tests/data/golden/*.in; do
    echo "$platform golden $(basename "$f" .in)"
  done
  for f in "$root"/tests/data/golden-correctly-rounded/*.in; do
    echo "$platform rounded $(basename "$f" .in)"
  done
}

# summarise PLATFORM LABEL: prints the platform's line and its differences; returns 1 when it
# failed.
summarise() {
  local platform=$1 label=$2 dir=$work/$1
  local failed=0 seconds=0 parts=() details=() line
  if [ -f "$dir/build.failed" ]; then
    printf '%-18s FAILED  build failed after %ss\n' "$label" "$(cat "$dir/build.seconds")"
    sed 's/^/    /' "$dir/build.failed"
    return 1
  fi
  [ -f "$dir/build.seconds" ] && seconds=$(cat "$dir/build.seconds")
  local kind record verdict
  for kind in golden rounded table corpus d2o-table sweep ctest; do
    local passed=0 total=0
    for record in "$dir"/results/"$kind"-*; do
      [ -f "$record" ] || continue
      total=$((total + 1))
      verdict=$(sed -n 1p "$record")
      seconds=$((seconds + $(sed -n 2p "$record")))
      local name=${record##*/"$kind"-}
      if [ "$verdict" = pass ]; then
        passed=$((passed + 1))
      elif [ "$kind" != rounded ] || [ "$require_correctly_rounded" = 1 ] ||
        [ "$platform" = reference ]; then
        # The expected failures are shown once, for the native build.
        details+=("$kind $name: $(sed -n '3,$p' "$record")")
        local more=$dir/runs/$kind-$name.differing
        if [ -f "$more" ]; then
          while IFS= read -r line; do details+=("  $line"); done < <(head -5 "$more")
          local lines
          lines=$(wc -l < "$more")
          [ "$lines" -gt 5 ] && details+=("  ... $((lines - 5)) more in ${more#"$root"/}")
        fi
      fi
    done
    [ "$total" -eq 0 ] && continue
    case $kind in
      golden) parts+=("golden $passed/$total") ;;
      rounded) parts+=("correctly rounded $passed/$total") ;;
      table) parts+=("tables $passed/$total") ;;
      corpus) parts+=("corpus $([ "$passed" = 1 ] && echo same || echo differs) ($(cat "$dir/runs/corpus-all.count"))") ;;
      d2o-table) parts+=("d2o-table $([ "$passed" = 1 ] && echo same || echo differs)") ;;
      sweep) parts+=("double functions $([ "$passed" = 1 ] && echo same || echo differ)") ;;
      ctest) parts+=("unit tests: $(cat "$dir/runs/ctest-all.count")") ;;
    esac
    if [ "$passed" -ne "$total" ]; then
      if [ "$kind" = rounded ] && [ "$require_correctly_rounded" != 1 ]; then
        parts[-1]="${parts[-1]} (expected to fail)"
      else
        failed=1
      fi
    fi
  done
  local joined
  joined=$(printf '%s, ' "${parts[@]}")
  printf '%-18s %-7s %4ss  %s\n' "$label" "$([ "$failed" = 0 ] && echo passed || echo FAILED)" \
    "$seconds" "${joined%, }"
  local detail
  for detail in "${details[@]}"; do
    printf '    %s\n' "${detail:0:400}"
  done
  return "$failed"
}

# build PRESET [TARGET...]: configures and builds a preset's tree, recording the time and, on
# failure, the first errors.
build() {
  local preset=$1 dir=$work/$1
  shift
  [ "$preset" = release ] && dir=$work/reference
  mkdir -p "$dir"
  rm -f "$dir/build.failed"
  local start=$SECONDS targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  if ! cmake --preset "$preset" > "$dir/build.log" 2>&1; then
    { echo "configure failed:"; grep -E -A3 'CMake Error' "$dir/build.log" | head -8; } \
      > "$dir/build.failed"
  elif ! cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" >> "$dir/build.log" 2>&1; then
    { grep -E '(error|Error)[: ]' "$dir/build.log" | grep -v -E '^(g?make|em\+\+: error)' |
      sed "s|$root/||g" | sort -u | head -6; echo "(log: ${dir#"$root"/}/build.log)"; } \
      > "$dir/build.failed"
  fi
  echo $((SECONDS - start)) > "$dir/build.seconds"
}

# Install what is missing, or say what to install.
install_packages() {
  local wanted=(cmake make g++ python3 libgtest-dev libgmock-dev libcli11-dev googletest)
  local platform
  for platform in "$@"; do
    # shellcheck disable=SC2207 # package names have no blanks
    wanted+=($(packages_of "$platform"))
  done
  local missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "check-platforms.sh: missing packages; install them with:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 2
  fi
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}" || exit 2
}

# Internal: one check, run by the parallel pool below.
if [ "${1:-}" = --check ]; then
  shift
  run_check "$@"
  exit 0
fi

jobs=$(nproc)
require_correctly_rounded=${D2O_REQUIRE_CORRECTLY_ROUNDED:-0}
platforms=()
while [ $# -gt 0 ]; do
  case $1 in
    --require-correctly-rounded) require_correctly_rounded=1 ;;
    -j | --jobs)
      jobs=${2:?--jobs needs a number}
      shift
      ;;
    -l | --list)
      printf '%s\n' "${all_platforms[@]}"
      exit 0
      ;;
    -h | --help)
      sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'
      exit 0
      ;;
    -*)
      echo "check-platforms.sh: unknown option $1 (see --help)" >&2
      exit 2
      ;;
    *)
      if ! printf '%s\n' "${all_platforms[@]}" | grep -qx -- "$1"; then
        echo "check-platforms.sh: unknown platform $1; the platforms: ${all_platforms[*]}" >&2
        exit 2
      fi
      platforms+=("$1")
      ;;
  esac
  shift
done
[ "${#platforms[@]}" -eq 0 ] && platforms=("${all_platforms[@]}")

install_packages "${platforms[@]}"
started=$SECONDS
rm -rf "$work"
mkdir -p "$work"

# The native reference: only the programs.
build release d2o_program d2o-table binary64_sweep
if [ -f "$work/reference/build.failed" ]; then
  echo "check-platforms.sh: the native reference does not build:" >&2
  cat "$work/reference/build.failed" >&2
  exit 1
fi
make_reference

# Each platform's whole tree (the programs and the unit tests), one after the other, each with
# all the jobs.
for platform in "${platforms[@]}"; do
  build "$platform"
done
built=$SECONDS

# Then every check of every platform that built, in parallel, the longest kinds of every platform
# first (the unit tests, then the near-critical table, the other tables and the corpus), so that
# the checks end together.
{
  for platform in "${platforms[@]}"; do
    [ -f "$work/$platform/build.failed" ] || checks_of "$platform"
  done
  checks_of reference
} | awk '{ w = 4 }
    $2 == "ctest" { w = 0 }
    $2 == "table" { w = ($3 == "near-critical") ? 1 : 2 }
    $2 == "corpus" { w = 3 }
    { print w, $0 }' | sort -s -n -k 1,1 | cut -d ' ' -f 2- |
  xargs -P "$jobs" -L 1 bash "$0" --check

status=0
echo
echo "Platforms compared with the native build (x86-64, GCC), $((SECONDS - started)) s in all" \
  "(builds $((built - started)) s, checks $((SECONDS - built)) s):"
summarise reference "native (reference)" || status=1
for platform in "${platforms[@]}"; do
  summarise "$platform" "$platform" || status=1
done
echo "Details: out/platforms/<platform>/runs/"
exit "$status"
