#!/usr/bin/env bash
# ./run.sh [FILE]: installs what is missing, builds and opens FILE in the viewer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build/release" -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF
file=${1:-"$here/samples/sample.dst"}
exec "$here/build/release/bin/KorvalentaQV" "$file"
