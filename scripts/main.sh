#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in and installs it where Linux
# VST3 hosts look for it (~/.vst3).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR"

BUNDLE="$BUILD_DIR/Tessalumen_artefacts/Release/VST3/Tessalumen.vst3"
DEST="$HOME/.vst3"
mkdir -p "$DEST"
rm -rf "$DEST/Tessalumen.vst3"
cp -R "$BUNDLE" "$DEST/"
echo
echo "Installed $DEST/Tessalumen.vst3"
echo "Load it in a VST3 host (Reaper, Bitwig, Ardour, ...): rescan plug-ins, then insert"
echo "\"Tessalumen\" by OrvantaAudio as an effect on a mono or stereo track."
