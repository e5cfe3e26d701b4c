#!/usr/bin/env bash
# The long versions of the stress checks that scripts/test.sh runs briefly:
# host-level stress sessions and the editor under audio at 20 times the CI
# length, 32 instances at once, the valgrind cycle, both sanitizer runs and
# 30 minutes of fuzzing per target. Takes a couple of hours on 2 cores.
# Stress sessions take a fresh seed each time (printed; TESSALUMEN_STRESS_SEED
# repeats a run); TESSALUMEN_STRESS_SCALE sets the length.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
export TESSALUMEN_STRESS_SCALE="${TESSALUMEN_STRESS_SCALE:-20}"
export TESSALUMEN_STRESS_SEED="${TESSALUMEN_STRESS_SEED:-random}"

scripts/build.sh "$BUILD_DIR"
"$BUILD_DIR/host/tests/tessalumen_host_stress_tests"
xvfb-run -a "$BUILD_DIR/host/tests/tessalumen_host_stress_editor_tests"
"$BUILD_DIR/tests/stress/tessalumen-instances" --instances 32 --seconds 30 --seed "$RANDOM"
"$BUILD_DIR/tests/stress/tessalumen-instances" --instances 32 --seconds 30 --seed "$RANDOM" --round-robin
ctest --test-dir "$BUILD_DIR" --output-on-failure -L valgrind
scripts/sanitize.sh asan
scripts/sanitize.sh tsan
scripts/fuzz.sh --long
