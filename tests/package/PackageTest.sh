#!/usr/bin/env bash
# The Debian package as a user meets it: made with cpack, checked by lintian,
# installed with apt-get, used (a render through the installed VST3 bundle
# with /usr/bin/tessalumen-render, the LV2 bundle found by lilv, the man
# pages, the application's desktop entry), then removed again, leaving no
# file behind. Installing needs root; without it the test is skipped.
#
#   PackageTest.sh BUILD_DIR BUILT_RENDER_TOOL BUILT_VST3_BUNDLE INPUT_WAV
set -euo pipefail

BUILD_DIR="$1"
BUILT_TOOL="$2"
BUILT_BUNDLE="$3"
INPUT="$4"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Made under the strictest umask: what the package holds must not depend on it.
(umask 077 && cd "$BUILD_DIR" && cpack -G DEB -B "$WORK" >/dev/null)
DEB="$(ls "$WORK"/tessalumen_*.deb)"
echo "made $(basename "$DEB")"
CLOSED="$(dpkg-deb -c "$DEB" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')"
[ -z "$CLOSED" ] || fail "folders not open to every user: $CLOSED"

# Everything lintian reports fails the test, errors and warnings, and so do
# its notes on binaries built without the hardening flags; what remains are
# informational tags.
LINTIAN="$(lintian --fail-on error,warning --display-info "$DEB" 2>&1)" || fail "lintian: $LINTIAN"
! grep -q "hardening-" <<<"$LINTIAN" || fail "lintian: binaries without hardening: $LINTIAN"
LINTIAN="$(printf '%s\n' "$LINTIAN" | grep -v 'running with root privileges' || true)"
echo "lintian: ${LINTIAN:-nothing to report}"

if dpkg -s tessalumen >/dev/null 2>&1; then
    fail "tessalumen is installed already; remove it before running this test"
fi
# Set-up has installed every library the package depends on, so apt-get
# adds nothing but the package, and removing it leaves the machine as it was.
# (apt-get's --no-download refuses a package given by its path.)
MISSING=""
IFS=',' read -ra DEPENDS <<<"$(dpkg-deb -f "$DEB" Depends)"
for dependency in "${DEPENDS[@]}"; do
    satisfied=""
    IFS='|' read -ra CHOICES <<<"$dependency"
    for choice in "${CHOICES[@]}"; do
        name="$(awk '{ print $1 }' <<<"$choice")"
        if [ "$(dpkg-query -W -f '${Status}' "$name" 2>/dev/null)" = "install ok installed" ]; then
            satisfied=yes
        fi
    done
    [ -n "$satisfied" ] || MISSING="$MISSING$dependency,"
done
[ -z "$MISSING" ] || fail "set-up has not installed what the package depends on: ${MISSING%,}"
APT="$(DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$DEB" 2>&1)" \
    || fail "apt-get could not install the package: $APT"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessalumen >/dev/null 2>&1; rm -rf "$WORK"' EXIT
mapfile -t FILES < <(dpkg -L tessalumen)

for expected in /usr/lib/vst3/Tessalumen.vst3/Contents/x86_64-linux/Tessalumen.so \
                /usr/lib/lv2/Tessalumen.lv2/manifest.ttl /usr/lib/lv2/Tessalumen.lv2/presets.ttl \
                "/usr/share/vst3/presets/OrvantaAudio/Tessalumen/Basilica Natural.vstpreset" \
                /usr/bin/tessalumen-render /usr/bin/tessalumen \
                /usr/share/applications/tessalumen.desktop \
                /usr/share/icons/hicolor/48x48/apps/tessalumen.png \
                /usr/share/icons/hicolor/128x128/apps/tessalumen.png \
                /usr/share/icons/hicolor/256x256/apps/tessalumen.png \
                /usr/share/man/man1/tessalumen-render.1.gz /usr/share/man/man1/tessalumen.1.gz \
                /usr/share/doc/tessalumen/copyright \
                /usr/share/doc/tessalumen/README.md /usr/share/doc/tessalumen/LICENSE; do
    [ -e "$expected" ] || fail "the package does not install $expected"
done

# The installed tool finds the installed bundle (HOME points away from any
# ~/.vst3) and renders what the build renders, byte for byte.
cp "$INPUT" "$WORK/in.wav"
(cd "$WORK" && HOME="$WORK" /usr/bin/tessalumen-render --type Basilica --mix 50 in.wav installed.wav) \
    || fail "/usr/bin/tessalumen-render did not render through the installed bundle"
"$BUILT_TOOL" --plugin "$BUILT_BUNDLE" --type Basilica --mix 50 "$WORK/in.wav" "$WORK/built.wav" \
    || fail "the built tool did not render"
cmp -s "$WORK/installed.wav" "$WORK/built.wav" || fail "the installed plug-in renders otherwise than the built one"

# lilv finds the LV2 bundle in the system's folder (not a copy in ~/.lv2).
LV2_URI="https://orvanta-audio.example/plugins/tessalumen"
LISTED="$(HOME="$WORK" LV2_PATH=/usr/lib/lv2 lv2ls)"
grep -qx "$LV2_URI" <<<"$LISTED" || fail "lv2ls does not list the LV2 plug-in"
INFO="$(HOME="$WORK" LV2_PATH=/usr/lib/lv2 lv2info "$LV2_URI")"
grep -q "file:///usr/lib/lv2/Tessalumen.lv2/" <<<"$INFO" || fail "lilv does not find the LV2 plug-in in /usr/lib/lv2"
grep -q "Basilica Natural" <<<"$INFO" || fail "lilv does not list the LV2 factory presets"
man -w tessalumen-render >/dev/null || fail "man does not find tessalumen-render"
man -w tessalumen >/dev/null || fail "man does not find tessalumen"

# The menu entry as the desktop reads it: well-formed (lintian has checked
# that it starts the installed application), with the icon the package
# installs.
ENTRY=/usr/share/applications/tessalumen.desktop
VALIDATION="$(desktop-file-validate "$ENTRY" 2>&1)" || fail "desktop-file-validate: $ENTRY: $VALIDATION"
[ -z "$VALIDATION" ] || fail "desktop-file-validate: $ENTRY: $VALIDATION"
ICON="$(sed -n 's/^Icon=//p' "$ENTRY")"
[ -e "/usr/share/icons/hicolor/48x48/apps/$ICON.png" ] || fail "$ENTRY names the icon $ICON, which is not installed"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessalumen >/dev/null || fail "apt-get could not remove it"
trap 'rm -rf "$WORK"' EXIT
for file in "${FILES[@]}"; do
    case "$file" in
        /usr/lib/vst3/Tessalumen.vst3* | /usr/lib/lv2/Tessalumen.lv2* | /usr/bin/tessalumen-render | \
            /usr/bin/tessalumen | /usr/share/applications/tessalumen.desktop | \
            /usr/share/icons/hicolor/*/apps/tessalumen.png | /usr/share/vst3/presets/OrvantaAudio* | \
            /usr/share/doc/tessalumen* | /usr/share/man/man1/tessalumen-render.1.gz | \
            /usr/share/man/man1/tessalumen.1.gz)
            [ ! -e "$file" ] || fail "$file is left behind after removal" ;;
    esac
done
echo "installed, used and removed: ${#FILES[@]} paths, none left behind"
