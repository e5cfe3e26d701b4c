#!/usr/bin/env bash
# Runs the tests under sanitizers, each in a build folder of its own (g++):
#
#   scripts/sanitize.sh asan   the whole test suite with AddressSanitizer and
#                              UndefinedBehaviorSanitizer (build-asan)
#   scripts/sanitize.sh tsan   the concurrent tests - the host-level stress tests,
#                              the editor under audio and the many instances -
#                              with ThreadSanitizer (build-tsan)
#
# The plug-in library and the bundle carry the same instrumentation as the
# tests that load them. Suppressions: tests/sanitizers/.
set -euo pipefail
cd "$(dirname "$0")/.."

MODE="${1:-}"
case "$MODE" in
    asan) FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g" ;;
    tsan) FLAGS="-fsanitize=thread -fno-omit-frame-pointer -g" ;;
    *) echo "usage: $0 asan|tsan" >&2; exit 2 ;;
esac

BUILD_DIR="build-$MODE"
# Paths relative to the source tree let build folders and checkouts share ccache's cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
SUPPRESSIONS="$PWD/tests/sanitizers"

scripts/configure.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$FLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$FLAGS" \
    -DTESSALUMEN_BUILD_BENCHMARKS=OFF -DTESSALUMEN_SANITIZER="$MODE"

if [ "$MODE" = asan ]; then
    cmake --build "$BUILD_DIR"
    # LeakSanitizer crashes walking a thread's dynamic TLS once a module with
    # thread-locals has been unloaded (dlclose leaves the entry dangling), as
    # the host tests unload the bundle at exit; so thread-locals are not roots.
    export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
    export LSAN_OPTIONS="use_tls=0:suppressions=$SUPPRESSIONS/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    # valgrind cannot run instrumented programs.
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 1800 -LE valgrind
else
    cmake --build "$BUILD_DIR" --target tessalumen_host_stress_tests tessalumen_host_stress_editor_tests \
        tessalumen-instances
    export TSAN_OPTIONS="suppressions=$SUPPRESSIONS/tsan.supp:halt_on_error=0:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
    # ThreadSanitizer needs the address space laid out without randomisation.
    run() { setarch "$(uname -m)" -R "$@"; }
    status=0
    # The sessions at every rate drive the plug-in from one thread and take
    # many minutes under ThreadSanitizer; the other cases run threads against each other.
    run "$BUILD_DIR/host/tests/tessalumen_host_stress_tests" --gtest_filter='-*SessionsAtEveryRate*' || status=1
    run xvfb-run -a "$BUILD_DIR/host/tests/tessalumen_host_stress_editor_tests" || status=1
    run "$BUILD_DIR/tests/stress/tessalumen-instances" --instances 8 --seconds 3 || status=1
    exit $status
fi
