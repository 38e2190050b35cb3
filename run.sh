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
# package query, and a build that finds nothing to do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
# The build says nothing unless it fails; then its messages go to standard error,
# without the progress lines.
if ! log=$("$here/scripts/build.sh" "$here/build/release" -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF 2>&1); then
  grep -v -E '^\[ *[0-9]+%\] |^(g?make)(\[[0-9]+\])?: (Entering|Leaving) directory' <<<"$log" >&2 || true
  echo "run.sh: the build failed." >&2
  exit 1
fi
[ $# -gt 0 ] || set -- "$here/samples/sample.dst"
exec "$here/build/release/bin/KorvalentaQV" "$@"
