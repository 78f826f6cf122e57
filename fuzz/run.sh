#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time, seeded from the game's own files and the
# inputs kept in fuzz/corpus/.
#
#   fuzz/run.sh [harness...]        all harnesses, or the ones named (e.g. Pack Font)
#
#   FUZZ_SECONDS   seconds per harness (default 30)
#   FUZZ_JOBS      harnesses run at the same time (default 4)
#   FUZZ_BUILD_DIR the fuzz build (default build-fuzz)
#   FUZZ_SEED_DIR  a build folder whose files seed the harnesses (default build;
#                  its content must be built, as ./test.sh does)
#
# Each harness keeps what it learns in $FUZZ_BUILD_DIR/fuzz/corpus/<harness>/
# from run to run. An input that crashes a reader is written to
# $FUZZ_BUILD_DIR/fuzz/crashes/<harness>/; once the reader is mended, copy it
# into fuzz/corpus/<harness>/ so that the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-4}
build=${FUZZ_BUILD_DIR:-build-fuzz}
seeds=${FUZZ_SEED_DIR:-build}

BUILD_DIR=$build BUILD_TARGET=fuzzers CC=${CC:-clang} CXX=${CXX:-clang++} \
  CMAKE_EXTRA_ARGS="-DMWT_FUZZ=ON -DMWT_BUILD_CONTENT=OFF -DMWT_BUILD_BENCH=OFF" scripts/setup.sh

# Absolute paths: the play field's harnesses work in a folder of their own.
out=$(realpath "$build")/fuzz
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
# Leak reports are off as in the sanitizer test run: SDL and the system's
# graphics libraries keep allocations until exit.

run_one() { # name patterns...
  local name=$1; shift
  local lower; lower=$(echo "$name" | tr '[:upper:]' '[:lower:]')
  local learnt=$out/corpus/$name seed=$out/seeds/$name crashes=$out/crashes/$name
  mkdir -p "$learnt" "$seed" "$crashes"
  local pattern
  for pattern in "$@"; do
    find "$seeds" -path "$seeds/fuzz" -prune -o -type f -ipath "*/${pattern#\*/}" -print 2>/dev/null |
      while read -r f; do cp -n "$f" "$seed/$(echo "$f" | tr '/' '_')"; done
  done
  local kept=$PWD/fuzz/corpus/$name
  [ -d "$kept" ] || kept=
  if "$out/fuzz_$lower" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$crashes/" "$learnt" "$seed" $kept > "$out/$name.log" 2>&1; then
    echo "== $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "== $name: FAULT (log: $out/$name.log, input: $crashes/)"
    grep -E "ERROR|SUMMARY|runtime error" "$out/$name.log" | head -5
    return 1
  fi
}

mapfile -t rows < "$out/targets.txt"
selected=()
for row in "${rows[@]}"; do
  name=${row%% *}
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then selected+=("$row"); fi
done

status=0
pids=()
for row in "${selected[@]}"; do
  # shellcheck disable=SC2086
  run_one $row &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
