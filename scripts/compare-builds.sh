#!/usr/bin/env bash
# Determinism across builds: plays one autoplay battle for each seed in every build that is
# present (dev, release, asan) and compares the reports line by line, real times left out.
#   scripts/compare-builds.sh [FIRST_SEED LAST_SEED]     (default 1 30)
# Exit 0 when every present build gave the same report for every seed, 77 when fewer than two
# builds are present, 1 with the first difference otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
first="${1:-1}" last="${2:-30}"
builds=()
for b in dev release asan; do
    [ -x "build/$b/bin/lanefront" ] && builds+=("$b")
done
if [ ${#builds[@]} -lt 2 ]; then
    echo "compare-builds: fewer than two builds present (${builds[*]:-none})"
    exit 77
fi
work="$(mktemp -d /tmp/lanefront-compare-XXXXXX)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() { # build seed -> report without real times
    local b="$1" s="$2" dir="$work/$1-$2"
    mkdir -p "$dir"
    "build/$b/bin/lanefront" --headless --autoplay --seed "$s" --battles 1 --data-dir "$dir/data" \
        --report "$dir/report.jsonl" >/dev/null 2>&1 || { echo "compare-builds: $b seed $s exited $?" >&2; return 1; }
    sed -E 's/"t":[-0-9.e+]+,?//' "$dir/report.jsonl" >"$dir/plain.jsonl"
}
same=0
for s in $(seq "$first" "$last"); do
    for b in "${builds[@]}"; do
        run "$b" "$s" &
    done
    wait
    for b in "${builds[@]:1}"; do
        if ! diff -q "$work/${builds[0]}-$s/plain.jsonl" "$work/$b-$s/plain.jsonl" >/dev/null; then
            echo "compare-builds: seed $s differs between ${builds[0]} and $b:" >&2
            diff "$work/${builds[0]}-$s/plain.jsonl" "$work/$b-$s/plain.jsonl" | head -5 >&2
            exit 1
        fi
    done
    grep -q battle_end "$work/${builds[0]}-$s/plain.jsonl" || { echo "compare-builds: seed $s has no battle_end" >&2; exit 1; }
    same=$((same + 1))
done
echo "compare-builds: seeds $first to $last gave identical reports in ${builds[*]} ($same of $((last - first + 1)))"
