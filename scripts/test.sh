#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: a short fuzz
# run of the state restore (clang, in build-fuzz), then the CTest suite.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${TESSALUMEN_BUILD_DIR:-build}"
scripts/build.sh "$BUILD_DIR"
scripts/fuzz.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 900
