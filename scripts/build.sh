#!/usr/bin/env bash
# scripts/build.sh DIR [cmake options...]: configures and builds into DIR.
# DIR is configured only when it is not configured yet, or was configured with other
# options; otherwise the build alone runs, and it configures again by itself when a
# build file changed. When no file the build reads has changed since the last build
# that succeeded with these options, there is nothing to do and no build runs: no file
# is newer than that build's start, and the files are the same ones, by name, size and
# time, as then (a deleted or renamed file, or a new one that kept an older time as
# cp -p, tar or rsync -a leave it, makes a build run). A build that runs says so first, in
# one line, and then shows its progress; a run with nothing to do prints nothing.
set -euo pipefail
dir=$(realpath -m "$1"); shift  # the same folder, however it is named
src=$(cd "$(dirname "$0")/.." && pwd)
args=(-S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
configured="$dir/kqv-configured-with"  # the options DIR was configured with
built="$dir/kqv-built"                 # touched when a build with them began that succeeded
listed="$dir/kqv-built-inputs"         # the input files as they were when that build began
printf -v wanted '%s\n' "${args[@]}"
inputs=()
for p in CMakeLists.txt cmake src data desktop tests bench fuzz tools; do
  [ -e "$src/$p" ] && inputs+=("$src/$p")
done
# Every input file with its size and time, one to a line.
list_inputs() {
  find "${inputs[@]}" -type f ! -name '*.pyc' -printf '%p %s %T@\n'
}
if [ -f "$dir/CMakeCache.txt" ] && [ -f "$configured" ] && [ "$(<"$configured")"$'\n' == "$wanted" ]; then
  if [ -f "$built" ] && [ -f "$listed" ] &&
     [ -z "$(find "${inputs[@]}" -type f -newer "$built" ! -name '*.pyc' -print -quit)" ] &&
     [ "$(list_inputs)" == "$(<"$listed")" ]; then
    exit 0
  fi
  echo "build.sh: building in $dir"
else
  if [ -f "$dir/CMakeCache.txt" ]; then
    echo "build.sh: configuring and building in $dir"
  else
    echo "build.sh: configuring and building in $dir; the first build takes a few minutes"
  fi
  rm -f "$configured" "$built" "$listed"
  cmake "${args[@]}" >/dev/null
  printf '%s' "$wanted" >"$configured"
fi
touch "$dir/kqv-build-began"
list_inputs >"$dir/kqv-build-inputs"
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
mv -f "$dir/kqv-build-inputs" "$listed"
mv -f "$dir/kqv-build-began" "$built"
