#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in, installs it where Linux hosts
# look for it (the VST3 bundle in ~/.vst3 with its factory presets in
# ~/.vst3/presets, the LV2 bundle with its own in ~/.lv2) and renders the demo through the installed VST3 bundle: a dry signal and its
# sound in each of the seven reverb types.
#
#   scripts/main.sh [DEMO_DIR]     (DEMO_DIR defaults to out/demo)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
DEMO_DIR="${1:-${TESSALUMEN_DEMO_DIR:-out/demo}}"
scripts/build.sh "$BUILD_DIR"

install_bundle() {
    local bundle="$1" dest="$2"
    mkdir -p "$dest"
    rm -rf "$dest/$(basename "$bundle")"
    cp -R "$bundle" "$dest/"
    echo "Installed $dest/$(basename "$bundle")"
}
echo
install_bundle "$BUILD_DIR/Tessalumen_artefacts/Release/VST3/Tessalumen.vst3" "$HOME/.vst3"
install_bundle "$BUILD_DIR/Tessalumen_artefacts/Release/LV2/Tessalumen.lv2" "$HOME/.lv2"
PRESETS="$HOME/.vst3/presets/OrvantaAudio/Tessalumen"
mkdir -p "$PRESETS"
cp "$BUILD_DIR"/presets/vst3/*.vstpreset "$PRESETS/"
echo "Installed the factory presets in $PRESETS"

scripts/demo.sh --plugin "$HOME/.vst3/Tessalumen.vst3" --out "$DEMO_DIR" --build-dir "$BUILD_DIR"

echo
echo "Render your own files the same way:"
echo "  $BUILD_DIR/tools/render/tessalumen-render --type \"Santo Domingo\" --mix 40 in.wav out.wav"
echo "  ($BUILD_DIR/tools/render/tessalumen-render --help lists every option)"
echo
echo "Load it in a VST3 or LV2 host (Reaper, Bitwig, Ardour, Carla, Qtractor, ...): rescan plug-ins,"
echo "then insert \"Tessalumen\" by OrvantaAudio as an effect on a mono or stereo track."
