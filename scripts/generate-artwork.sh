#!/usr/bin/env bash
# Renders the background and knob filmstrips into resources/ and their preview pictures
# into docs/images/. Usage: scripts/generate-artwork.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${1:-build}"
JUCE_DIR=$(scripts/setup.sh)

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALUMEN_JUCE_DIR="$JUCE_DIR"
fi
cmake --build "$BUILD_DIR" --target tessalumen-artgen
"$BUILD_DIR/tools/artgen/tessalumen-artgen" resources docs/images
