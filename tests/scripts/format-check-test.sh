#!/usr/bin/env bash
# format-check-test.sh SOURCE_DIR: outside a git work tree scripts/format-check.sh checks
# the C++ files on disk: it passes on formatted ones, fails naming a file that is not,
# and fails saying so when it finds no file to check.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_CEILING_DIRECTORIES=$(dirname "$work")  # no work tree above the copy either
mkdir -p "$work/scripts" "$work/src"
cp "$source_dir/scripts/format-check.sh" "$work/scripts/"
cp "$source_dir/.clang-format" "$work/"

failures=0
# check WHAT STATUS TEXT: the script's status and a text its messages must hold.
check() {
  local out status=0
  out=$("$work/scripts/format-check.sh" 2>&1) || status=$?
  if [ $status -ne "$2" ] || ! grep -qF "$3" <<<"$out"; then
    echo "FAIL: $1: status $status (expected $2), messages without \"$3\":"
    echo "$out"
    failures=$((failures + 1))
  fi
}
check "no C++ file" 1 "nothing was checked"
cp "$source_dir/src/main.cpp" "$work/src/main.cpp"
check "a formatted file" 0 "checking the files on disk"
printf 'int  badly ;\n' >"$work/src/Badly.cpp"
check "a file that is not formatted" 1 "not formatted: src/Badly.cpp"
[ $failures -eq 0 ]
