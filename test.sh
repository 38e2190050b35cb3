#!/usr/bin/env bash
# ./test.sh: installs what is missing, builds and runs every test, in a normal build and
# in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== normal build"
"$here/scripts/build.sh" "$here/build/test"
ctest --test-dir "$here/build/test" --output-on-failure -j"$jobs"

echo "== sanitizer build"
"$here/scripts/build.sh" "$here/build/asan" -DKQV_SANITIZE=ON -DKQV_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$here/build/asan" --output-on-failure -j"$jobs"

if [ -x "$here/scripts/fuzz.sh" ]; then
  echo "== fuzzing"
  "$here/scripts/fuzz.sh" --short
fi
