#!/usr/bin/env bash
# Builds the project and runs the benchmarks: CPU per second of stereo audio of
# the whole processBlock, and of the whole VST3 processing as a host runs it,
# against zita-convolver at block sizes 32 (64) to 1024, the
# worst call times, sessions of many instances, the denormal case, preparation
# time (also of a fresh process at 48, 44.1 and 96 kHz), memory and threads,
# and what an idle instance costs in the VST3 and the LV2 build.
# Run it on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR" >/dev/null
"$BUILD_DIR/bench/tessalumen_bench" "$@"

# The whole VST3 processing per block, as a host runs it, against zita-convolver.
echo
"$BUILD_DIR/bench/tessalumen_vst3_bench"

# An idle instance, through our VST3 host and through lilv, in a process of its own.
echo
"$BUILD_DIR/bench/tessalumen_idle" 10

# Each in a process of its own: the first preparation pays for what no earlier
# one has made.
echo
echo "Preparation, each line a fresh process:"
for rate in 48000 44100 96000; do
    "$BUILD_DIR/bench/tessalumen_first_prepare" "$rate" 64
done
