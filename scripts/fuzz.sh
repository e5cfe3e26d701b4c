#!/usr/bin/env bash
# Fuzzes the state restore: builds the libFuzzer targets with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz (the plug-in
# library and the bundle carry the same instrumentation) and runs each target
# from the committed seeds in tests/fuzz/corpus/.
#
# Usage: scripts/fuzz.sh            20 s per target (what scripts/test.sh runs)
#        scripts/fuzz.sh --long     30 minutes per target
#        scripts/fuzz.sh SECONDS    that long per target
# New inputs collect in build-fuzz/fuzz-corpus/, crashes in build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=20
case "${1:-}" in
    --long) SECONDS_PER_TARGET=1800 ;;
    '') ;;
    *) SECONDS_PER_TARGET="$1" ;;
esac

JUCE_DIR=$(scripts/setup.sh)
BUILD_DIR="${TESSALUMEN_FUZZ_BUILD_DIR:-build-fuzz}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
        -DTESSALUMEN_JUCE_DIR="$JUCE_DIR" \
        -DTESSALUMEN_BUILD_TESTS=OFF -DTESSALUMEN_BUILD_BENCHMARKS=OFF -DTESSALUMEN_BUILD_FUZZERS=ON
fi
cmake --build "$BUILD_DIR" --target tessalumen_fuzz_processor_state tessalumen_fuzz_module_state

# libFuzzer looks for leaks after inputs that allocate more than they free,
# and LeakSanitizer once more at exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

status=0
for target in processor_state module_state; do
    seeds="tests/fuzz/corpus/$target"
    found="$BUILD_DIR/fuzz-corpus/$target"
    artifacts="$BUILD_DIR/fuzz-artifacts/$target/"
    mkdir -p "$found" "$artifacts"
    echo "== fuzzing $target for $SECONDS_PER_TARGET s"
    if ! "$BUILD_DIR/tests/fuzz/tessalumen_fuzz_$target" \
        -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
        -dict=tests/fuzz/state.dict -artifact_prefix="$artifacts" -print_final_stats=1 \
        "$found" "$seeds" > "$BUILD_DIR/fuzz-$target.log" 2>&1; then
        status=1
        tail -n 60 "$BUILD_DIR/fuzz-$target.log"
    fi
    grep -E '^(INFO: Seed|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' \
        "$BUILD_DIR/fuzz-$target.log" || true
done
exit $status
