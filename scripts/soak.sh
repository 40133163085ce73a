#!/usr/bin/env bash
# The soak: the bot plays BATTLES seeded battles of the campaign in one run of the sanitizer
# build, with every battle frame checked (--check-invariants). LF_SOAK_BATTLES overrides the
# count (500 for the long run; CTest runs 20).
#   scripts/soak.sh [BATTLES] [BUILD]     (default 20 asan)
set -euo pipefail
cd "$(dirname "$0")/.."
battles="${LF_SOAK_BATTLES:-${1:-20}}" build="${2:-asan}"
game="build/$build/bin/lanefront"
[ -x "$game" ] || { echo "soak: no $build build"; exit 77; }
work="$(mktemp -d /tmp/lanefront-soak-XXXXXX)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
"$game" --headless --autoplay --seed 1 --battles "$battles" --check-invariants --data-dir "$work/data" \
    --report "$work/report.jsonl" 2>"$work/log" || status=$?
ended=$(grep -c '"event":"battle_end"' "$work/report.jsonl" || true)
summary=$(grep '"event":"invariants"' "$work/report.jsonl" || echo "no summary")
echo "soak ($build): $ended of $battles battles ended; $summary"
if [ "$status" -ne 0 ] || [ "$ended" -ne "$battles" ]; then
    grep -E '"event":"invariant"' "$work/report.jsonl" | head -20 >&2 || true
    tail -20 "$work/log" >&2
    exit 1
fi
