#!/usr/bin/env bash
# Fuzzes the state restore and what tessalumen-render does with audio files:
# builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz (the plug-in library and the
# bundle carry the same instrumentation) and runs each target from the
# committed seeds in tests/fuzz/corpus/.
#
# Usage: scripts/fuzz.sh            a fixed number of runs per target from a
#                                   fixed seed and the seeds alone, the same on
#                                   every machine (what scripts/test.sh runs;
#                                   about 20 s per state target, 10 s for audio)
#        scripts/fuzz.sh --long     30 minutes per target, random seed
#        scripts/fuzz.sh SECONDS    that long per target, random seed
# Timed runs keep what they find in build-fuzz/fuzz-corpus/ and go on from it
# next time; crashes land in build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(processor_state module_state audio_file)
declare -A FIXED_RUNS=([processor_state]=60000 [module_state]=40000 [audio_file]=60000)
declare -A DICTIONARY=([processor_state]=state.dict [module_state]=state.dict [audio_file]=audio.dict)
# Audio files need room for a codec's headers. No single allocation of the
# audio target may pass what a file of that length could need: one that does
# follows what a header claims. Its stderr is closed, as libmpg123 reports
# every damaged MP3 frame there (libFuzzer and the sanitizers keep their own copy).
declare -A TARGET_OPTIONS=([processor_state]="-max_len=4096" [module_state]="-max_len=4096"
    [audio_file]="-max_len=16384 -malloc_limit_mb=128 -close_fd_mask=2")
SECONDS_PER_TARGET=""
case "${1:-}" in
    --long) SECONDS_PER_TARGET=1800 ;;
    '') ;;
    *) SECONDS_PER_TARGET="$1" ;;
esac

BUILD_DIR="${TESSALUMEN_FUZZ_BUILD_DIR:-build-fuzz}"
# Paths relative to the source tree let build folders and checkouts share ccache's cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
scripts/configure.sh "$BUILD_DIR" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DTESSALUMEN_BUILD_TESTS=OFF -DTESSALUMEN_BUILD_BENCHMARKS=OFF -DTESSALUMEN_BUILD_FUZZERS=ON
cmake --build "$BUILD_DIR" --target "${TARGETS[@]/#/tessalumen_fuzz_}"

# libFuzzer looks for leaks after inputs that allocate more than they free,
# and LeakSanitizer once more at exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

status=0
for target in "${TARGETS[@]}"; do
    seeds="tests/fuzz/corpus/$target"
    artifacts="$BUILD_DIR/fuzz-artifacts/$target/"
    if [ -n "$SECONDS_PER_TARGET" ]; then
        found="$BUILD_DIR/fuzz-corpus/$target"
        length=(-max_total_time="$SECONDS_PER_TARGET")
    else
        found="$BUILD_DIR/fuzz-corpus-fixed/$target"
        rm -rf "$found"
        length=(-runs="${FIXED_RUNS[$target]}" -seed=1)
    fi
    mkdir -p "$found" "$artifacts"
    echo "== fuzzing $target (${length[*]})"
    read -ra options <<< "${TARGET_OPTIONS[$target]}"
    if ! "$BUILD_DIR/tests/fuzz/tessalumen_fuzz_$target" "${length[@]}" \
        -timeout=10 -rss_limit_mb=4096 "${options[@]}" \
        -dict="tests/fuzz/${DICTIONARY[$target]}" -artifact_prefix="$artifacts" -print_final_stats=1 \
        "$found" "$seeds" > "$BUILD_DIR/fuzz-$target.log" 2>&1; then
        status=1
        tail -n 60 "$BUILD_DIR/fuzz-$target.log"
    fi
    grep -E '^(INFO: Seed|Done [0-9]+ runs|stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb)' \
        "$BUILD_DIR/fuzz-$target.log" | sort -u || true
done
exit $status
