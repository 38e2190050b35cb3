#!/usr/bin/env bash
# scripts/format-check.sh: fails when a tracked C++ file of src/, tests/, bench/ or fuzz/
# is not formatted as .clang-format says. It changes nothing; to format a file in place:
#   clang-format -i FILE
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format-check: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files -- 'src/*' 'tests/*' 'bench/*' 'fuzz/*' | grep -E '\.(c|cc|cpp|cxx|h|hh|hpp)$' || true)
[ ${#files[@]} -gt 0 ] || exit 0
# Files that are tracked but deleted in the work tree are passed over.
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" "$format" --dry-run -Werror --style=file 2>"$report"; then
  grep -o '^[^:]*\.\(c\|cc\|cpp\|cxx\|h\|hh\|hpp\):' "$report" | sort -u | sed 's/:$//; s/^/format-check: not formatted: /' >&2
  echo "format-check: $(grep -c 'error:' "$report" || true) places differ from .clang-format" \
       "(clang-format --dry-run FILE shows them)" >&2
  exit 1
fi
