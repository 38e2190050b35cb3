#!/usr/bin/env bash
# ./run.sh [OPTIONS] [FILE]: installs what is missing, builds and opens FILE in the viewer.
# Every argument goes on to the viewer as given (its own options, the window system's
# such as -style fusion or -platform offscreen, and -- before a path that begins with
# a dash); without any it shows the bundled sample design.
# The viewer takes its one argument as the exact path of the file to show. No path,
# a folder (whatever its name), a path whose extension it does not view, or an option
# it does not know ends it at once, before any window shows, saying why on standard
# error, with exit status 2; a file it cannot read is named on standard error with
# the reason, and its window shows the error panel with the reason in its information
# line. Esc or closing the window ends it with status 0.
# Once everything is built and installed, a run only checks that it still is: one
# package query, and a build that finds nothing to do, and prints nothing. Where there
# is work, a line says so before the packages are installed or the build begins (the
# first build takes a few minutes), and the build shows its progress.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
# Of the build's output only its own line and its progress lines are shown; when it
# fails, its messages go to standard error, without the progress lines.
progress='^build\.sh: |^\[ *[0-9]+%\] '
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$here/scripts/build.sh" "$here/build/release" -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF 2>&1 |
  tee "$log" | { grep --line-buffered -E "$progress" || true; }; then
  grep -v -E "$progress"'|^(g?make)(\[[0-9]+\])?: (Entering|Leaving) directory' "$log" >&2 || true
  echo "run.sh: the build failed." >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
[ $# -gt 0 ] || set -- "$here/samples/sample.dst"
exec "$here/build/release/bin/KorvalentaQV" "$@"
