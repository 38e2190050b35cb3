#!/usr/bin/env bash
# build-script-test.sh SOURCE_DIR: scripts/build.sh runs no build and prints nothing
# when nothing changed, and a build, which it announces in one line, when a source file
# is deleted, renamed, added with an older time than the last build (as cp -p, tar or
# rsync -a leave it), or edited and given back its old time. It builds a copy of the
# script on a small project of its own whose sources are globbed, as the viewer's are.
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
# step WHAT BUILDS [FIRST LINE]: runs the script and checks whether a build ran (yes or
# no): one that ran begins with the script's line (FIRST LINE, or the line of a build in
# a configured folder), one that did not printed nothing.
step() {
  local out status=0
  out=$("$work/scripts/build.sh" "$work/build" 2>&1) || status=$?
  local built=no
  grep -q "Built target stand_in" <<<"$out" && built=yes
  local first="build.sh: building in $work/build"
  [ $# -gt 2 ] && first=$3
  if [ "$built" != "$2" ] || [ $status -ne 0 ] ||
     { [ "$2" == yes ] && [ "$(head -n 1 <<<"$out")" != "$first" ]; } || { [ "$2" == no ] && [ -n "$out" ]; }; then
    echo "FAIL: $1: a build ran: $built, expected $2 (status $status)"
    echo "$out"
    failures=$((failures + 1))
  fi
}
step "the first run" yes "build.sh: configuring and building in $work/build; the first build takes a few minutes"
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
# The same name, an old time: only the size tells.
touch -r "$work/src/main.c" "$work/main-time"
echo 'int main(void) { return 1 - 1; }' >"$work/src/main.c"
touch -r "$work/main-time" "$work/src/main.c"
step "an edited source given back its old time" yes
step "the run after it" no
[ $failures -eq 0 ]
