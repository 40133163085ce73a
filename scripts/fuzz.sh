#!/usr/bin/env bash
# The fuzz build (clang, ASan and UBSan, libFuzzer) in build/fuzz, outside the GCC presets.
#   scripts/fuzz.sh build         configure once and build the targets
#   scripts/fuzz.sh run SECONDS   run each target for SECONDS (LF_FUZZ_SECONDS overrides) on a
#                                 corpus seeded from fuzz/corpus and the shipped assets
# A crash leaves its input in build/fuzz/crashes/TARGET/; copy it into fuzz/corpus/TARGET/ with
# the mend, so it is tried on every run after.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS=(save_decoder asset_loader command_line)
build() {
    if [ ! -f build/fuzz/build.ninja ]; then
        CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" \
            -DCMAKE_UNITY_BUILD=ON -DLF_FUZZ=ON -DLF_SANITIZE=ON -DLF_BUILD_TESTS=OFF -DLF_BUILD_BENCH=OFF >/dev/null
    fi
    local t args=()
    for t in "${TARGETS[@]}"; do args+=(--target "fuzz_$t"); done
    # Debug info trips clang 14 on coroutines; stacks still name functions.
    cmake --build build/fuzz -j 4 "${args[@]}"
}
run() {
    local seconds="${LF_FUZZ_SECONDS:-${1:-20}}" status=0 t
    export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    for t in "${TARGETS[@]}"; do
        local corpus="build/fuzz/corpus/$t" crashes="build/fuzz/crashes/$t/"
        mkdir -p "$corpus" "$crashes"
        cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
        if [ "$t" = asset_loader ]; then
            find assets/data -name '*.json' -exec cp -n {} "$corpus"/ \;
        fi
        local log="build/fuzz/$t.log"
        if build/fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$crashes" "$corpus" >"$log" 2>&1; then
            echo "fuzz $t: $(grep -Eo '#[0-9]+' "$log" | tail -1 | tr -d '#') executions in ${seconds} s, no finding"
        else
            status=1
            echo "fuzz $t: FINDING, see $log and $crashes" >&2
            tail -30 "$log" >&2
        fi
    done
    return $status
}
case "${1:-}" in
build) build ;;
run) shift; run "$@" ;;
*) echo "usage: scripts/fuzz.sh build | run [SECONDS]" >&2; exit 2 ;;
esac
