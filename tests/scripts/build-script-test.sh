#!/usr/bin/env bash
# build-script-test.sh SOURCE_DIR: scripts/build.sh runs no build when nothing changed,
# and a build when a source file is deleted, renamed, or added with an older time than
# the last build (as cp -p, tar or rsync -a leave it). It builds a copy of the script
# on a small project of its own whose sources are globbed, as the viewer's are.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/src"
cp "$source_dir/scripts/build.sh" "$work/scripts/build.sh"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(stand_in C)
file(GLOB SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.c)
add_executable(stand_in ${SOURCES})
CMAKE
echo 'int main(void) { return 0; }' >"$work/src/main.c"
echo 'int one(void) { return 1; }' >"$work/src/one.c"
export JOBS=1

failures=0
# step WHAT BUILDS: runs the script and checks whether a build ran (yes or no).
step() {
  local out status=0
  out=$("$work/scripts/build.sh" "$work/build" 2>&1) || status=$?
  local built=no
  grep -q "Built target stand_in" <<<"$out" && built=yes
  if [ "$built" != "$2" ] || [ $status -ne 0 ]; then
    echo "FAIL: $1: a build ran: $built, expected $2 (status $status)"
    echo "$out"
    failures=$((failures + 1))
  fi
}
step "the first run" yes
step "a run with nothing changed" no
rm "$work/src/one.c"
step "a deleted source" yes
step "the run after it" no
echo 'int two(void) { return 2; }' >"$work/src/two.c"
touch -d "2001-01-01 00:00" "$work/src/two.c"
step "a new source older than the last build" yes
mv "$work/src/two.c" "$work/src/three.c"
step "a renamed source" yes
mkdir "$work/elsewhere"
echo 'int four(void) { return 4; }' >"$work/elsewhere/four.c"
touch -d "2001-01-01 00:00" "$work/elsewhere/four.c"
cp -p "$work/elsewhere/four.c" "$work/src/four.c"
step "a copy that keeps its time" yes
step "the run after it" no
[ $failures -eq 0 ]
