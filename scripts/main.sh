#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in, installs it where Linux VST3
# hosts look for it (~/.vst3) and renders the demo through the installed
# bundle: a dry signal and its sound in each of the seven reverb types.
#
#   scripts/main.sh [DEMO_DIR]     (DEMO_DIR defaults to out/demo)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
DEMO_DIR="${1:-${TESSALUMEN_DEMO_DIR:-out/demo}}"
scripts/build.sh "$BUILD_DIR"

BUNDLE="$BUILD_DIR/Tessalumen_artefacts/Release/VST3/Tessalumen.vst3"
DEST="$HOME/.vst3"
mkdir -p "$DEST"
rm -rf "$DEST/Tessalumen.vst3"
cp -R "$BUNDLE" "$DEST/"
echo
echo "Installed $DEST/Tessalumen.vst3"

scripts/demo.sh --plugin "$DEST/Tessalumen.vst3" --out "$DEMO_DIR" --build-dir "$BUILD_DIR"

echo
echo "Render your own files the same way:"
echo "  $BUILD_DIR/tools/render/tessalumen-render --type \"Santo Domingo\" --mix 40 in.wav out.wav"
echo "  ($BUILD_DIR/tools/render/tessalumen-render --help lists every option)"
echo
echo "Load it in a VST3 host (Reaper, Bitwig, Ardour, ...): rescan plug-ins, then insert"
echo "\"Tessalumen\" by OrvantaAudio as an effect on a mono or stereo track."
