#!/usr/bin/env bash
# Builds the Debian package: tessalumen_<version>_<architecture>.deb in
# out/package (or the folder given), with the VST3 and LV2 bundles,
# tessalumen-render and its man page, and prints its path. Install it with:
# sudo apt-get install ./out/package/tessalumen_1.0.0_amd64.deb
#
#   scripts/package.sh [OUT_DIR]
set -euo pipefail

# A folder given is taken from where the script was called.
OUT_DIR="${1:-}"
if [ -n "$OUT_DIR" ]; then
    mkdir -p "$OUT_DIR"
    OUT_DIR="$(cd "$OUT_DIR" && pwd)"
fi
cd "$(dirname "$0")/.."
OUT_DIR="${OUT_DIR:-$PWD/out/package}"
mkdir -p "$OUT_DIR"

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR"
MADE="$(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT_DIR")"
rm -rf "$OUT_DIR/_CPack_Packages"
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$MADE"
