#!/usr/bin/env bash
# Builds the Debian package: tessalumen_<version>_amd64.deb in out/package (or
# the folder given), with the VST3 and LV2 bundles, tessalumen-render and its
# man page. Install it with: sudo apt-get install ./out/package/tessalumen_*.deb
#
#   scripts/package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
OUT_DIR="${1:-out/package}"
scripts/build.sh "$BUILD_DIR"
mkdir -p "$OUT_DIR"
OUT_DIR="$(cd "$OUT_DIR" && pwd)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT_DIR" >/dev/null)
rm -rf "$OUT_DIR/_CPack_Packages"
ls "$OUT_DIR"/tessalumen_*_amd64.deb
