#!/bin/sh
# Builds the fuzz targets in a clang build directory of their own and runs each
# for a bounded time, one after the other, then replays each corpus once with
# leak detection. Not part of the test command.
#
#   tests/fuzz/run-fuzzers.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Targets: cipher, jet, search (default: all three); 120 seconds each by default.
# KELVARO_FUZZ_BUILD (default build-fuzz-clang) and KELVARO_FUZZ_WORK (default
# <build>/fuzz-work: corpora, crash files, logs) choose the folders; corpora are
# kept between runs. Exits 1 if any target found a failing input.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-120}
[ $# -gt 0 ] && shift
targets=${*:-cipher jet search}
build=${KELVARO_FUZZ_BUILD:-$root/build-fuzz-clang}
work=${KELVARO_FUZZ_WORK:-$build/fuzz-work}
here=$root/tests/fuzz

if [ ! -f "$build/CMakeCache.txt" ]; then
  # clang warns where g++ does not; the fuzz build reports warnings, not fails.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DKELVARO_FUZZ=ON -DKELVARO_WERROR=OFF \
    -DKELVARO_BUILD_BENCH=OFF >/dev/null
fi
build_targets="kelvaro-mkdb"
for t in $targets; do build_targets="$build_targets fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $build_targets

# Seeds: small databases from our writer and the real Jet files of the fixtures.
seed_jet() {
  mkdir -p "$1"
  for source in "$here"/seeds/jet/*.jsonl; do
    "$build/tools/mkdb/kelvaro-mkdb" "$source" "$1/$(basename "$source" .jsonl).mdb"
  done
  cp "$root"/tests/fixtures/jet/*.mdb "$1/"
}

# Per target: extra libFuzzer flags. libmdb writes its diagnostics to stderr;
# the Jet target's inputs are cut at 64 KB, which holds every page structure
# the reader checks (whole files of a megabyte ran at about 50 inputs a second).
flags_for() {
  case $1 in
    jet) echo "-close_fd_mask=2 -max_len=65536" ;;
    *) echo "" ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in $targets; do
  dir=$work/$t
  mkdir -p "$dir/corpus" "$dir/artifacts"
  seeds=$dir/seeds
  rm -rf "$seeds"
  if [ "$t" = jet ]; then seed_jet "$seeds"; else cp -r "$here/seeds/$t" "$seeds"; fi
  log=$dir/fuzz-$(date -u +%Y%m%dT%H%M%S).log
  # The corpus merged down to the inputs that add coverage, seeds included.
  merged=$dir/corpus.merged
  rm -rf "$merged" && mkdir -p "$merged"
  # shellcheck disable=SC2046
  "$build/tests/fuzz/fuzz_$t" -merge=1 -timeout=10 $(flags_for "$t") "$merged" "$dir/corpus" "$seeds" \
    >"$dir/merge.log" 2>&1 && rm -rf "$dir/corpus" && mv "$merged" "$dir/corpus"
  echo "== $t: fuzzing for $seconds s from $(ls "$dir/corpus" | wc -l) inputs (log $log)"
  # shellcheck disable=SC2046
  if ! "$build/tests/fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=4096 -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/" $(flags_for "$t") \
      "$dir/corpus" "$seeds" >"$log" 2>&1; then
    status=1
    echo "   FAILED: see $log and $dir/artifacts/"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  echo "   $t: ${runs:-?} executions"
  # Leaks, with full stacks so that the suppressions can match inside libmdb.
  if ! ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$here/lsan.supp \
      "$build/tests/fuzz/fuzz_$t" -runs=0 -timeout=10 -artifact_prefix="$dir/artifacts/" \
      $(flags_for "$t") "$dir/corpus" >"$dir/leaks.log" 2>&1; then
    status=1
    echo "   LEAK CHECK FAILED: see $dir/leaks.log"
  fi
done
exit $status
