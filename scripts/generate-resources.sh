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
TOOLS="$BUILD_DIR/tools"
# Paths relative to the source tree let build folders and checkouts share ccache's cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
scripts/configure.sh "$BUILD_DIR"

cmake --build "$BUILD_DIR" --target tessalumen-irgen
"$TOOLS/irgen/tessalumen-irgen" resources

cmake --build "$BUILD_DIR" --target tessalumen-artgen
"$TOOLS/artgen/tessalumen-artgen" resources docs/images

# The analysis tool links the plug-in library, which embeds the new resources.
cmake --build "$BUILD_DIR" --target tessalumen-iranalyze
"$TOOLS/iranalyze/tessalumen-iranalyze" --markdown \
    --labels "San Francisco,Basilica,Santo Domingo,Sagrario,Guapulo,Compania,Catedral" \
    --plot docs/images/impulse-responses.png \
    resources/impulse1.wav resources/impulse2.wav resources/impulse3.wav resources/impulse4.wav \
    resources/impulse5.wav resources/impulse6.wav resources/impulse7.wav

# The window with the new artwork embedded, at 1x and 2x.
cmake --build "$BUILD_DIR" --target tessalumen-editor-snapshot
"$TOOLS/editorsnap/tessalumen-editor-snapshot" docs/images
