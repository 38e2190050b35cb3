#!/usr/bin/env bash
# run-script-test.sh SOURCE_DIR: ./run.sh hands the viewer every argument as given, the
# bundled sample when it has none, and stops with the build's messages when the build
# fails; it prints nothing when the build has nothing to do, and the build's own line
# and progress when it builds. It runs a copy of the script beside stand-ins for the
# install, the build and the viewer, which writes down the arguments it got.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/build/release/bin"
cp "$source_dir/run.sh" "$work/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/deps.sh"
cat >"$work/scripts/build.sh" <<'STUB'
#!/bin/sh
if [ -n "${BUILD_RUNS:-}" ]; then
  echo "build.sh: building in release"
  echo "[ 50%] Building CXX object x.o"
  echo "x.cpp:1:1: note: a remark of the compiler"
  echo "[100%] Built target KorvalentaQV"
fi
[ -z "${BUILD_FAILS:-}" ] && exit 0
echo "[ 50%] Building CXX object x.o"
echo "x.cpp:1:1: error: expected declaration"
exit 2
STUB
cat >"$work/build/release/bin/KorvalentaQV" <<STUB
#!/bin/sh
for a in "\$@"; do printf '<%s>' "\$a"; done >"$work/argv"
exit 7
STUB
chmod +x "$work/run.sh" "$work/scripts/"*.sh "$work/build/release/bin/KorvalentaQV"

failures=0
# run.sh ARGS... must start the viewer with EXPECTED (its arguments, each in <>).
expect_argv() {
  local expected=$1; shift
  rm -f "$work/argv"
  local status=0
  "$work/run.sh" "$@" || status=$?
  local got
  got=$(cat "$work/argv" 2>/dev/null || echo "(not started)")
  if [ "$got" != "$expected" ] || [ $status -ne 7 ]; then
    echo "FAIL: ./run.sh $* started the viewer with $got (status $status), not $expected (status 7)"
    failures=$((failures + 1))
  fi
}
expect_argv "<$work/samples/sample.dst>"
expect_argv "<a.dst>" a.dst
expect_argv "<-style><fusion><a.dst>" -style fusion a.dst
expect_argv "<-platform><offscreen><a.dst>" -platform offscreen a.dst
expect_argv "<--><-a.dst>" -- -a.dst
expect_argv "<Muster für Anne/a  b.dst>" "Muster für Anne/a  b.dst"

# Nothing to build: not a word. A build: its own line and its progress, on standard output.
for runs in "" 1; do
  rm -f "$work/argv"
  status=0
  BUILD_RUNS=$runs "$work/run.sh" a.dst >"$work/out" 2>"$work/err" || status=$?
  expected=""
  [ -n "$runs" ] && expected=$'build.sh: building in release\n[ 50%] Building CXX object x.o\n[100%] Built target KorvalentaQV'
  if [ "$(cat "$work/out")" != "$expected" ] || [ -s "$work/err" ] || [ $status -ne 7 ]; then
    echo "FAIL: a run that builds (${runs:-no}) prints its line and progress alone (status $status):"
    cat "$work/out" "$work/err"
    failures=$((failures + 1))
  fi
done

rm -f "$work/argv"
status=0
errors=$(BUILD_FAILS=1 "$work/run.sh" a.dst 2>&1 >/dev/null) || status=$?
if [ $status -ne 1 ] || [ -e "$work/argv" ] || ! grep -q "error: expected declaration" <<<"$errors" ||
   grep -q "Building CXX" <<<"$errors" || ! grep -q "run.sh: the build failed." <<<"$errors"; then
  echo "FAIL: a failed build ends run.sh with status 1 ($status) and its error lines without progress lines:"
  echo "$errors"
  failures=$((failures + 1))
fi
[ $failures -eq 0 ]
