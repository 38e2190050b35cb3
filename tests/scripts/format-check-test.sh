#!/usr/bin/env bash
# format-check-test.sh SOURCE_DIR: outside a git work tree scripts/format-check.sh checks
# the C++ files on disk: it passes on formatted ones, fails naming a file that is not,
# and fails saying so when it finds no file to check; it fails naming the place of a
# loop of src/ that counts a 16-bit or 8-bit counter up to a bound it may equal, and
# passes the loops that cannot wrap.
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
rm "$work/src/Badly.cpp"
cat >"$work/src/Loops.cpp" <<'EOF'
void Loops(Integer n, Byte (&colour)[4]) {
    for (int i = 1; i <= n; ++i) Use(i);
    for (Integer i = 0; i < n; ++i) Use(i);
    for (Byte& c : colour) Use(c);
}
EOF
check "loops that cannot wrap" 0 "checking the files on disk"
printf 'void Wraps(Integer n) {\n    for (Integer i = 1; i <= n; ++i) Use(i);\n}\n' >"$work/src/Wraps.cpp"
check "a 16-bit counter up to its bound" 1 "counted up to its bound: src/Wraps.cpp:2"
printf 'void Wraps(Byte n) {\n    for (Byte i = 0; i <= n; ++i) Use(i);\n}\n' >"$work/src/Wraps.cpp"
check "an 8-bit counter up to its bound" 1 "counted up to its bound: src/Wraps.cpp:2"
[ $failures -eq 0 ]
