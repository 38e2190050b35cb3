#!/usr/bin/env bash
# scripts/format-check.sh: fails when a C++ file of src/, tests/, bench/ or fuzz/ is not
# formatted as .clang-format says, or when a loop of src/ counts a 16-bit or 8-bit
# counter up to a bound it may equal ("for (Integer i = 1; i <= n; ++i)": at the type's
# top the test never fails and the counter wraps; an int counter ends). In a git work
# tree it checks the tracked files; elsewhere (an unpacked archive, a copy) every such
# file on disk. It changes nothing; to format a file in place:
#   clang-format -i FILE
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format-check: clang-format is not installed" >&2; exit 1; }
folders=(src tests bench fuzz)
cxx='\.(c|cc|cpp|cxx|h|hh|hpp)$'
if command -v git >/dev/null && [ "$(git rev-parse --is-inside-work-tree 2>/dev/null)" == "true" ]; then
  listing=$(git ls-files -- "${folders[@]/%//*}")
else
  echo "format-check: $here is not a git work tree: checking the files on disk"
  existing_folders=()
  for d in "${folders[@]}"; do [ -d "$d" ] && existing_folders+=("$d"); done
  listing=$([ ${#existing_folders[@]} -eq 0 ] || find "${existing_folders[@]}" -type f)
fi
mapfile -t files < <(grep -E "$cxx" <<<"$listing" || true)
# Files that are tracked but deleted in the work tree are passed over.
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ ${#existing[@]} -eq 0 ]; then
  echo "format-check: no C++ file found under ${folders[*]} in $here: nothing was checked" >&2
  exit 1
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" "$format" --dry-run -Werror --style=file 2>"$report"; then
  grep -o '^[^:]*\.\(c\|cc\|cpp\|cxx\|h\|hh\|hpp\):' "$report" | sort -u | sed 's/:$//; s/^/format-check: not formatted: /' >&2
  echo "format-check: $(grep -c 'error:' "$report" || true) places differ from .clang-format" \
       "(clang-format --dry-run FILE shows them)" >&2
  status=1
fi
narrow_type='(Integer|Byte|int8_t|uint8_t|int16_t|uint16_t|short|char|signed char|unsigned char)'
name='[A-Za-z_][A-Za-z0-9_]*'
narrow_loop="for \((const )?$narrow_type +$name *=[^;]*; *$name *<="
sources=()
for f in "${existing[@]}"; do [[ $f == src/* ]] && sources+=("$f"); done
if [ ${#sources[@]} -gt 0 ] && grep -nE "$narrow_loop" "${sources[@]}" /dev/null >"$report"; then
  cut -d: -f1,2 "$report" | sed 's/^/format-check: a narrow counter counted up to its bound: /' >&2
  echo "format-check: $(wc -l <"$report") loops count a 16-bit or 8-bit counter up to a bound it may" \
       "equal: count in an int" >&2
  status=1
fi
exit $status
