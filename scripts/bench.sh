#!/usr/bin/env bash
# Builds the project and runs the benchmarks: CPU per second of stereo audio of
# the whole processBlock against zita-convolver at block sizes 32 to 1024, the
# worst call times, the denormal case, preparation time, memory and threads.
# Run it on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR" >/dev/null
"$BUILD_DIR/bench/tessalumen_bench" "$@"
