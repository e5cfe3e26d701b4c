#!/usr/bin/env bash
# Brings the machine up (scripts/setup.sh) and configures a build folder the
# first time: Ninja, Release, the unpacked JUCE; further CMake arguments come
# after the folder and override those. A configured folder is left as it is.
#
#   scripts/configure.sh BUILD_DIR [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="$1"
shift
JUCE_DIR=$(scripts/setup.sh)

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALUMEN_JUCE_DIR="$JUCE_DIR" "$@"
fi
