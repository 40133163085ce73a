#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what .clang-format would make of it, and names
# the files. Fix with: clang-format -i FILE (or scripts/check_format.sh --fix for all of them).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
# One clang-format per batch of files, four at a time: a process per file takes seconds.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P 4 clang-format --dry-run -Werror 2>&1 | grep -oE '^[^ :]+\.(cpp|h):[0-9]+' |
    cut -d: -f1 | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
    echo "check_format: ${#bad[@]} file(s) not formatted as .clang-format says:" >&2
    for f in "${bad[@]}"; do
        echo "  $f" >&2
        clang-format --dry-run "$f" 2>&1 | head -6 | sed 's/^/    /' >&2
    done
    echo "fix with: clang-format -i FILE..., or scripts/check_format.sh --fix" >&2
    exit 1
fi
echo "check_format: ${#files[@]} files formatted"
