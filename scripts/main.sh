#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in, installs it where Linux hosts
# look for it (the VST3 bundle in ~/.vst3 with its factory presets in
# ~/.vst3/presets, the LV2 bundle with its own in ~/.lv2), installs the
# standalone application in ~/.local/bin with its desktop entry and icons in
# ~/.local/share, and renders the demo through the installed VST3 bundle: a
# dry signal and its sound in each of the seven reverb types.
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
# Hosts save the user's own presets into the same folder: of the files there,
# only factory presets that an earlier install listed and this build no longer
# makes (renamed or dropped) are removed.
FACTORY_LIST="$PRESETS/.factory-presets"
if [ -f "$FACTORY_LIST" ]; then
    while IFS= read -r name; do
        case "$name" in */* | '' | .*) continue ;; esac
        [ -e "$BUILD_DIR/presets/vst3/$name" ] || rm -f -- "${PRESETS:?}/$name"
    done <"$FACTORY_LIST"
fi
cp "$BUILD_DIR"/presets/vst3/*.vstpreset "$PRESETS/"
(cd "$BUILD_DIR/presets/vst3" && printf '%s\n' *.vstpreset) >"$FACTORY_LIST"
echo "Installed the factory presets in $PRESETS"

# Desktop entries quote a path in Exec as the format asks (HOME may hold
# spaces): \ " ` $ escaped inside the quotes, then the value's own escape of
# the backslash, and % doubled.
desktop_exec_quote() {
    local path="$1"
    path="$(printf '%s' "$path" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')"
    printf '"%s"' "$path"
}
APP="$HOME/.local/bin/tessalumen"
install -D -m 755 "$BUILD_DIR/Tessalumen_artefacts/Release/Standalone/tessalumen" "$APP"
echo "Installed $APP"
ICONS="$BUILD_DIR/tools/artgen/icons"
ICON_THEME="$HOME/.local/share/icons/hicolor"
for icon in "$ICONS"/*/apps/tessalumen.png; do
    install -D -m 644 "$icon" "$ICON_THEME/${icon#"$ICONS"/}"
done
echo "Installed the icons in $ICON_THEME"
# ~/.local/bin may not be on PATH: the menu starts the installed file itself.
DESKTOP="$HOME/.local/share/applications/tessalumen.desktop"
mkdir -p "$(dirname "$DESKTOP")"
while IFS= read -r line; do
    [ "$line" != "Exec=tessalumen" ] || line="Exec=$(desktop_exec_quote "$APP")"
    printf '%s\n' "$line"
done <packaging/tessalumen.desktop >"$DESKTOP"
echo "Installed $DESKTOP"

scripts/demo.sh --plugin "$HOME/.vst3/Tessalumen.vst3" --out "$DEMO_DIR" --build-dir "$BUILD_DIR"

echo
echo "Render your own files the same way:"
echo "  $BUILD_DIR/tools/render/tessalumen-render --type \"Santo Domingo\" --mix 40 in.wav out.wav"
echo "  ($BUILD_DIR/tools/render/tessalumen-render --help lists every option)"
echo
echo "Load it in a VST3 or LV2 host (Reaper, Bitwig, Ardour, Carla, Qtractor, ...): rescan plug-ins,"
echo "then insert \"Tessalumen\" by OrvantaAudio as an effect on a mono or stereo track."
echo
echo "Or play through it live: start a JACK server (jackd -d alsa, or qjackctl) and run"
case ":$PATH:" in
    *":$HOME/.local/bin:"*) RUN=tessalumen ;;
    *) RUN="$(printf '%q' "$APP")" ;; # ~/.local/bin is not on PATH
esac
echo "  $RUN"
echo "(pw-jack $RUN under PipeWire; without a JACK server it plays through ALSA),"
echo "or pick Tessalumen in the desktop's menu."
