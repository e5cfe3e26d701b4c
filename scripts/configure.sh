#!/usr/bin/env bash
# Brings the machine up (scripts/setup.sh) and configures a build folder the
# first time: Ninja, Release, the unpacked JUCE and libsoxr; further CMake arguments come
# after the folder and override those. A configured folder is left as it is.
#
#   scripts/configure.sh BUILD_DIR [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="$1"
shift
SETUP_OUTPUT=$(scripts/setup.sh)
mapfile -t SOURCES <<< "$SETUP_OUTPUT"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALUMEN_JUCE_DIR="${SOURCES[0]}" \
        -DTESSALUMEN_SOXR_DIR="${SOURCES[1]}" "$@"
fi
