#!/usr/bin/env bash
# Fails when a generated template no longer matches its script (scripts/make_*.py), so a hand edit
# that the next run of the script would silently undo shows up here. The scripts run on a copy of
# the tree's scripts folder; the checked-in files are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r scripts "$work/scripts"
# The scripts write into existing folders: give them the tree's folders, empty.
(cd assets && find templates -type d) | while read -r d; do mkdir -p "$work/assets/$d"; done
status=0
for script in scripts/make_*.py; do
    name=$(basename "$script")
    if ! out=$(cd "$work" && python3 "scripts/$name" 2>&1); then
        echo "check_generated: $script failed:" >&2
        echo "$out" | sed 's/^/  /' >&2
        status=1
    fi
done
# Every file a script wrote is compared with the tree's copy of it.
while IFS= read -r fresh; do
    rel=${fresh#"$work/"}
    if ! git diff --no-index --exit-code -- "$rel" "$fresh" >"$work/diff.txt" 2>&1; then
        if [ $status -eq 0 ]; then
            echo "check_generated: generated files differ from what their scripts write now:" >&2
        fi
        status=1
        echo "  $rel" >&2
        head -20 "$work/diff.txt" | sed 's/^/    /' >&2
    fi
done < <(find "$work/assets" -type f | sort)
if [ $status -ne 0 ]; then
    echo "rerun the script (python3 scripts/make_....py) and commit its output, or move the hand edit into the script" >&2
    exit 1
fi
echo "check_generated: $(find "$work/assets" -type f | wc -l) generated files match their scripts"
