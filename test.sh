#!/usr/bin/env bash
# ./test.sh: installs what is missing, checks the formatting, builds and runs every test,
# in a normal build and in a build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes briefly. Every build treats warnings as errors.
# The normal build's core tests run once more in one process, in a shuffled order of a
# fixed seed: a test that leans on the state another leaves fails there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== formatting"
"$here/scripts/format-check.sh"

echo "== normal build"
"$here/scripts/build.sh" "$here/build/test" -DKQV_WERROR=ON
ctest --test-dir "$here/build/test" --output-on-failure -j"$jobs"
echo "== core tests in a shuffled order"
"$here/build/test/bin/core_tests" --gtest_shuffle --gtest_random_seed=2 --gtest_brief=1

echo "== sanitizer build"
"$here/scripts/build.sh" "$here/build/asan" -DKQV_SANITIZE=ON -DKQV_BUILD_BENCH=OFF -DKQV_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$here/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$here/build/asan" --output-on-failure -j"$jobs"

if [ -x "$here/scripts/fuzz.sh" ]; then
  echo "== fuzzing"
  KQV_WERROR=ON "$here/scripts/fuzz.sh" --short
fi
