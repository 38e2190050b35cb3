#!/usr/bin/env bash
# scripts/fuzz.sh [--short | SECONDS] [EXT...]: builds the fuzzing build (build/fuzz, clang,
# AddressSanitizer + UndefinedBehaviorSanitizer) and fuzzes the reader of each extension
# (every extension the build reads when none is named), at most FUZZ_PARALLEL (3) at once.
#   --short   a bounded run for CI: every target at least 10 s, all together about 4 minutes
#   SECONDS   each target runs that long (default 600)
# Inputs: the regression cases of fuzz/corpus/<EXT> (kept in the repository), seeds from
# the test writers, tests/fixtures and samples, and the growing work corpus build/fuzz/corpus/<EXT>.
# FUZZ_BUILD_DIR names another build folder (default build/fuzz); KQV_WERROR=ON makes
# its warnings errors.
# A crash, a timeout or too much memory (-rss_limit_mb=2048) is a finding: its input lands
# in build/fuzz/findings/<EXT>/ and the script exits non-zero. The time-out is near what
# the bounds promise, so that a stall past one is a finding: 2 s an input, where the
# slowest seed takes a tenth of a second and a picture at the bound of its decoding about
# one. A DXF drawing gets 10 s: some 250 bytes of a block placed in an array come to the
# cap of 4 Mi points, which this build, tracing every comparison, reads in some 2 to 6 s.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build/fuzz}
parallel=${FUZZ_PARALLEL:-3}
seconds=600
short=0
if [ $# -gt 0 ] && [ "$1" = "--short" ]; then short=1; shift
elif [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then seconds=$1; shift
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKQV_FUZZ=ON -DKQV_SANITIZE=OFF \
  -DKQV_BUILD_VIEWER=OFF -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF \
  -DKQV_WERROR="${KQV_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"${JOBS:-3}" --target kqv_fuzz kqv_fuzz_seeds >/dev/null

fuzzer=$build/bin/kqv_fuzz
exts=("$@")
[ ${#exts[@]} -eq 0 ] && mapfile -t exts < <(KQV_FUZZ_LIST=1 "$fuzzer" 2>/dev/null)
[ ${#exts[@]} -eq 0 ] && { echo "fuzz: no extension to fuzz" >&2; exit 1; }

if [ $short -eq 1 ]; then
  # About 240 s of fuzzing in all, run in waves of $parallel, but never under 10 s a
  # target; the rest is start-up.
  waves=$(( (${#exts[@]} + parallel - 1) / parallel ))
  seconds=$(( 240 / waves ))
  [ $seconds -gt 60 ] && seconds=60
  [ $seconds -lt 10 ] && seconds=10
fi

rm -rf "$build/seeds"
"$build/bin/kqv_fuzz_seeds" "$build/seeds"
# The picture readers write a picture for each input: keep those files in memory where the system allows.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local ext=${1^^} lower=${1,,}
  local work=$build/corpus/$ext seeds=$build/seeds/$ext regress=$here/fuzz/corpus/$ext
  local findings=$build/findings/$ext log=$build/logs/$ext.log timeout=2
  [ "$ext" = DXF ] && timeout=10
  mkdir -p "$work" "$seeds" "$regress" "$findings" "$build/logs"
  find "$here/tests/fixtures" "$here/samples" -maxdepth 1 -type f -iname "*.$lower" -exec cp {} "$seeds/" \; 2>/dev/null || true
  if KQV_FUZZ_EXT=$ext "$fuzzer" -timeout="$timeout" -rss_limit_mb=2048 -max_total_time="$seconds" \
       -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$seeds" "$regress" >"$log" 2>&1; then
    echo "fuzz $ext: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $ext: FINDING (log $log, inputs in $findings)"
    grep -E "ERROR|SUMMARY|runtime error|kqv_fuzz:" "$log" | head -5
    return 1
  fi
}

echo "fuzzing ${exts[*]} for ${seconds}s each, $parallel at a time"
status=0
pids=()
for ext in "${exts[@]}"; do
  run_one "$ext" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
