#!/bin/sh
# Records a short headless game with the given build of the game, then replays it with every
# build of the tree that exists (dev, release, asan): each must match to the end.
set -eu
game=$1
builds=$2
scratch=$(mktemp -d /tmp/lanefront-replay-builds-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
"$game" --headless --autoplay --seed 11 --seconds 25 --data-dir "$scratch/data" --record "$scratch/rec.jsonl" \
    >"$scratch/record.log" 2>&1 || { cat "$scratch/record.log"; exit 1; }
played=0
for preset in dev release asan; do
    other="$builds/$preset/bin/lanefront"
    [ -x "$other" ] || continue
    if ! "$other" --headless --replay "$scratch/rec.jsonl" >"$scratch/$preset.log" 2>&1; then
        echo "the $preset build does not replay the recording:"
        cat "$scratch/$preset.log"
        exit 1
    fi
    echo "$preset: $(grep 'replay matches' "$scratch/$preset.log")"
    played=$((played + 1))
done
[ "$played" -gt 0 ] || { echo "no build found under $builds"; exit 1; }
