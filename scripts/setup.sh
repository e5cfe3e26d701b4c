#!/usr/bin/env bash
# Brings a fresh Debian 12 machine to the point where the project builds:
# installs the build dependencies with apt and unpacks JUCE 8.0.6 and libsoxr
# from Debian 13's source packages into a cache outside the git tree (libsoxr
# is built into the plug-in without OpenMP, so no OpenMP runtime is loaded
# into the host's process). Every step is skipped when already done, so a
# second run needs no network. Prints the two source trees, JUCE's first.
set -euo pipefail

REPO_DIR="$(cd "$(dirname "$0")/.." && pwd)"

JUCE_VERSION="8.0.6+ds-2"
SOXR_VERSION="0.1.3-4"
CACHE_DIR="${TESSALUMEN_CACHE:-$HOME/.cache/tessalumen}"
JUCE_DIR="$CACHE_DIR/juce-$JUCE_VERSION"
SOXR_DIR="$CACHE_DIR/libsoxr-$SOXR_VERSION"

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache dpkg-dev xz-utils patch
    libasound2-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libxcomposite-dev libfreetype-dev libfontconfig1-dev fonts-dejavu-core
    libpng-dev libjpeg-dev zlib1g-dev libfftw3-dev
    libgtest-dev libgmock-dev libbenchmark-dev libzita-convolver-dev
    fonts-ebgaramond
    clang libclang-rt-14-dev llvm valgrind xvfb xauth
    libsndfile1-dev lilv-utils liblilv-dev lintian man-db
    libjack-jackd2-dev jackd2 desktop-file-utils
)

log() { printf '[setup] %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        log "build dependencies present"
        return
    fi
    log "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt runs against a private state directory with a single deb-src line for
# trixie, so the machine's own sources and package lists stay untouched.
# Usage: fetch_source PACKAGE VERSION DIR; Debian's patches are applied.
fetch_source() {
    local package="$1" version="$2" dir="$3"
    if [ -f "$dir/CMakeLists.txt" ] && [ -f "$dir/.unpacked" ]; then
        log "$package $version present in $dir"
        return
    fi
    local apt_dir="$CACHE_DIR/apt"
    local src_dir="$CACHE_DIR/src"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian trixie main" \
        > "$apt_dir/sources.list"
    local opts=(
        -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
        -o "Dir::Etc::sourceparts=/dev/null"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "APT::Sandbox::User=root"
    )
    local dsc="$src_dir/${package}_${version}.dsc"
    if [ ! -f "$dsc" ]; then
        log "downloading the $package $version source package from trixie"
        apt-get "${opts[@]}" -qq update
        (cd "$src_dir" && apt-get "${opts[@]}" -qq source --download-only "$package=$version")
    fi
    log "unpacking $package with Debian's patches into $dir"
    rm -rf "$dir"
    dpkg-source -x "$dsc" "$dir" >/dev/null
    touch "$dir/.unpacked"
}

fetch_juce() {
    fetch_source juce "$JUCE_VERSION" "$JUCE_DIR"
}

# Our own fixes to JUCE, applied once on top of Debian's. A tree patched with
# another set of fixes is unpacked afresh first.
apply_project_patches() {
    local stamp="$JUCE_DIR/.tessalumen-patches"
    local wanted
    wanted=$(cat "$REPO_DIR"/patches/juce/*.patch | sha256sum | cut -c1-16)
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
        return
    fi
    if [ -f "$stamp" ]; then
        rm -f "$JUCE_DIR/.unpacked"
        fetch_juce
    fi
    for p in "$REPO_DIR"/patches/juce/*.patch; do
        log "applying $(basename "$p")"
        patch -d "$JUCE_DIR" -p1 --forward --quiet < "$p"
    done
    echo "$wanted" > "$stamp"
}

# Standard output carries only the two paths, which scripts/configure.sh captures.
{
    install_packages
    fetch_juce
    apply_project_patches
    fetch_source libsoxr "$SOXR_VERSION" "$SOXR_DIR"
} >&2
echo "$JUCE_DIR"
echo "$SOXR_DIR"
