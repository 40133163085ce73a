#!/usr/bin/env bash
# Rewrites the expected reports of the golden battles (tests/data/battles/*.jsonl) from what the
# built game plays now. Run it when a change to the battle is meant, then read the diff before
# committing it:
#     scripts/bless_battles.sh                 # every golden battle, with build/dev/bin/lanefront
#     scripts/bless_battles.sh first_battle    # only tests/data/battles/first_battle.jsonl
#     LF_GAME=build/release/bin/lanefront scripts/bless_battles.sh
# A golden file is its '#' comment lines (one of them "# args: ..." gives the game's flags) and
# the report lines the run writes, without their real-time "t" member.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${LF_GAME:-build/dev/bin/lanefront}
if [ ! -x "$game" ]; then
    echo "bless_battles: no game at $game; build it first (cmake --build --preset dev)" >&2
    exit 1
fi
files=()
if [ $# -eq 0 ]; then
    files=(tests/data/battles/*.jsonl)
else
    for name in "$@"; do
        f="tests/data/battles/${name%.jsonl}.jsonl"
        [ -f "$f" ] || { echo "bless_battles: no golden battle $f" >&2; exit 1; }
        files+=("$f")
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "${files[@]}"; do
    args=$(sed -n 's/^# args: //p' "$f" | head -1)
    if [ -z "$args" ]; then
        echo "bless_battles: $f has no '# args:' line" >&2
        exit 1
    fi
    rm -rf "$work/data" "$work/report.jsonl"
    # shellcheck disable=SC2086 # the flags are words
    if ! "$game" --headless --data-dir "$work/data" --report "$work/report.jsonl" $args >"$work/out.txt" 2>&1; then
        echo "bless_battles: the game failed on $f:" >&2
        sed 's/^/  /' "$work/out.txt" >&2
        exit 1
    fi
    { grep '^#' "$f"; sed -E 's/,"t":[-0-9.eE+]+//' "$work/report.jsonl"; } >"$work/new.jsonl"
    if cmp -s "$work/new.jsonl" "$f"; then
        echo "bless_battles: $f unchanged"
    else
        cp "$work/new.jsonl" "$f"
        echo "bless_battles: $f rewritten ($(grep -vc '^#' "$f") report lines)"
    fi
done
