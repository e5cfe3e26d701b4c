#!/usr/bin/env bash
# Regenerates the eleven embedded resources in resources/: the seven impulse
# responses (tools/irgen) and the four images with their preview pictures
# (tools/artgen); then redraws the analysis picture of the impulse responses
# and the snapshots of the window in docs/images/, and prints the responses'
# T30, EDT and C80.
# Usage: scripts/generate-resources.sh   (TESSALUMEN_BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
JUCE_DIR=$(scripts/setup.sh)
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALUMEN_JUCE_DIR="$JUCE_DIR"
else
    cmake -S . -B "$BUILD_DIR" >/dev/null
fi

tool_path() {
    find "$BUILD_DIR/tools" -type f -name "$1" -perm -u+x | head -n 1
}

cmake --build "$BUILD_DIR" --target tessalumen-irgen
"$(tool_path tessalumen-irgen)" resources

cmake --build "$BUILD_DIR" --target tessalumen-artgen
"$(tool_path tessalumen-artgen)" resources docs/images

# The analysis tool links the plug-in library, which embeds the new resources.
cmake --build "$BUILD_DIR" --target tessalumen-iranalyze
"$(tool_path tessalumen-iranalyze)" --markdown \
    --labels "San Francisco,Basilica,Santo Domingo,Sagrario,Guapulo,Compania,Catedral" \
    --plot docs/images/impulse-responses.png \
    resources/impulse1.wav resources/impulse2.wav resources/impulse3.wav resources/impulse4.wav \
    resources/impulse5.wav resources/impulse6.wav resources/impulse7.wav

# The window with the new artwork embedded, at 1x and 2x.
cmake --build "$BUILD_DIR" --target tessalumen-editor-snapshot
"$(tool_path tessalumen-editor-snapshot)" docs/images
