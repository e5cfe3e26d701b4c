#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

# Paths relative to the source tree let build folders and checkouts share ccache's cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

BUILD_DIR="${1:-build}"
shift || true

if [ -f "$BUILD_DIR/CMakeCache.txt" ] && [ $# -gt 0 ]; then
    scripts/setup.sh >/dev/null
    cmake -S . -B "$BUILD_DIR" "$@"
else
    scripts/configure.sh "$BUILD_DIR" "$@"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
