#!/usr/bin/env bash
# ./run.sh [FILE]: installs what is missing, builds and opens FILE in the viewer.
# The viewer takes its whole command line as the one path to show. No path, or a
# path whose extension it does not view (a folder, say), ends it at once, before
# any window shows, with one line on standard error saying why and exit status 2;
# a file it cannot read shows an error panel. Esc or closing the window ends it
# with status 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build/release" -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF
file=${1:-"$here/samples/sample.dst"}
if [ ! -e "$file" ]; then
  echo "run.sh: $file does not exist; the viewer will show its error panel." >&2
fi
exec "$here/build/release/bin/KorvalentaQV" "$file"
