#!/usr/bin/env bash
# Renders the demo: synthesises a short dry signal (hand claps, plucked notes,
# a spoken-like phrase), renders it through the plug-in once for each of the
# seven reverb types and draws a picture of the dry signal against the renders.
#
#   scripts/demo.sh [--plugin BUNDLE] [--out DIR] [--build-dir DIR]
#
# BUNDLE defaults to the installed ~/.vst3/Tessalumen.vst3, DIR to out/demo,
# the build tree (where the tools are) to build or $TESSALUMEN_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

PLUGIN="$HOME/.vst3/Tessalumen.vst3"
OUT_DIR="out/demo"
BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"

while [ $# -gt 0 ]; do
    case "$1" in
        --plugin) PLUGIN="$2"; shift 2 ;;
        --out) OUT_DIR="$2"; shift 2 ;;
        --build-dir) BUILD_DIR="$2"; shift 2 ;;
        *) echo "demo.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done

RENDER="$BUILD_DIR/tools/render/tessalumen-render"
SIGNAL="$BUILD_DIR/tools/demo/tessalumen-demo-signal"
PICTURE="$BUILD_DIR/tools/demo/tessalumen-demo-picture"
for tool in "$RENDER" "$SIGNAL" "$PICTURE"; do
    [ -x "$tool" ] || { echo "demo.sh: $tool is missing: build first (scripts/build.sh)" >&2; exit 1; }
done

# The reverb types in the plug-in's order; the files are numbered the same way.
TYPES=("San Francisco" "Basilica" "Catedral" "Compania" "Guapulo" "Sagrario" "Santo Domingo")
MIX=50

mkdir -p "$OUT_DIR"
"$SIGNAL" "$OUT_DIR/dry.wav"

picture_args=()
for i in "${!TYPES[@]}"; do
    type="${TYPES[$i]}"
    slug="$(echo "$type" | tr '[:upper:] ' '[:lower:]-')"
    file="$OUT_DIR/$((i + 1))-$slug.wav"
    "$RENDER" --plugin "$PLUGIN" --type "$type" --mix "$MIX" --force "$OUT_DIR/dry.wav" "$file"
    picture_args+=("$type=$file")
done

"$PICTURE" --caption "48 kHz stereo, rendered with tessalumen-render at --mix $MIX, every other setting at its default" \
    "$OUT_DIR/dry-vs-wet.png" "$OUT_DIR/dry.wav" "${picture_args[@]}"

echo
echo "Demo rendered through $PLUGIN into $OUT_DIR/:"
ls -l "$OUT_DIR" | tail -n +2
echo
echo "Listen to dry.wav, then to each numbered file: the same signal in each of the seven churches."
echo "The picture $OUT_DIR/dry-vs-wet.png shows the dry signal against all seven renders."
