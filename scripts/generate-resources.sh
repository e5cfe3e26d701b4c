#!/usr/bin/env bash
# Regenerates the eleven embedded resources in resources/: the seven impulse
# responses (tools/irgen) and the four images with their preview pictures
# (tools/artgen); then redraws the analysis picture of the impulse responses
# and the snapshots of the window in docs/images/, prints the responses' T30,
# EDT and C80 and rewrites the tables of tools/irgen/ROOMS.md.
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
# Its tables and the generator's description of the designs replace
# everything below the marker in ROOMS.md; the text above it stays.
cmake --build "$BUILD_DIR" --target tessalumen-iranalyze
MEASURED="$(mktemp)"
trap 'rm -f "$MEASURED"' EXIT
"$TOOLS/iranalyze/tessalumen-iranalyze" --markdown \
    --labels "San Francisco,Basilica,Santo Domingo,Sagrario,Guapulo,Compania,Catedral" \
    --plot docs/images/impulse-responses.png \
    resources/impulse1.wav resources/impulse2.wav resources/impulse3.wav resources/impulse4.wav \
    resources/impulse5.wav resources/impulse6.wav resources/impulse7.wav > "$MEASURED"
cat "$MEASURED"

ROOMS=tools/irgen/ROOMS.md
MARKER='<!-- Everything below is written by scripts/generate-resources.sh. -->'
grep -qxF "$MARKER" "$ROOMS" || { echo "generate-resources.sh: $ROOMS lacks its marker line" >&2; exit 1; }
{
    awk -v marker="$MARKER" '{ print } $0 == marker { exit }' "$ROOMS"
    echo
    echo "## Measured"
    echo
    echo '`tessalumen-iranalyze --markdown resources/impulse*.wav`: T30 (from -5 to -35 dB), EDT (0 to -10 dB)'
    echo 'and C80 per octave band (ISO 3382-1), the echo density profile (Abel and Huang) and the periodicity'
    echo 'of the 1-8 kHz envelope of the tail (flutter).'
    echo
    cat "$MEASURED"
    "$TOOLS/irgen/tessalumen-irgen" --describe
} > "$ROOMS.new"
mv "$ROOMS.new" "$ROOMS"

# The window with the new artwork embedded, at 1x and 2x.
cmake --build "$BUILD_DIR" --target tessalumen-editor-snapshot
"$TOOLS/editorsnap/tessalumen-editor-snapshot" docs/images
