#!/usr/bin/env bash
# scripts/build.sh DIR [cmake options...]: configures and builds into DIR.
# DIR is configured only when it is not configured yet, or was configured with other
# options; otherwise the build alone runs, and it configures again by itself when a
# build file changed.
set -euo pipefail
dir=$1; shift
args=(-S "$(cd "$(dirname "$0")/.." && pwd)" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
stamp="$dir/kqv-configured-with"
wanted=$(printf '%s\n' "${args[@]}")
if [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  rm -f "$stamp"
  cmake "${args[@]}" >/dev/null
  printf '%s\n' "$wanted" >"$stamp"
fi
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
