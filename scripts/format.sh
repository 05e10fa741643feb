#!/usr/bin/env bash
# clang-format 14 over the C and C++ files git tracks (or, outside git, the source folders').
#   scripts/format.sh          formats them all in place, then drops scripts/format_pending.txt
#   scripts/format.sh --check  changes nothing; fails naming each file that differs, skipping
#                              those listed in scripts/format_pending.txt (still to be formatted)
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=clang-format-14
PENDING=scripts/format_pending.txt

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cpp')
else  # an unpacked tarball: the source folders
    mapfile -t files < <(find app bench engine game platform tests \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) | sort)
fi
if [ "${1:-}" != "--check" ]; then
    "$FORMAT" -i "${files[@]}"
    rm -f "$PENDING"
    exit 0
fi
if [ -f "$PENDING" ]; then
    mapfile -t files < <(printf '%s\n' "${files[@]}" | grep -vxF -f <(grep -v '^#' "$PENDING"))
fi
"$FORMAT" --dry-run --Werror "${files[@]}"
