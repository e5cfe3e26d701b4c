#!/usr/bin/env bash
# The Debian package as a user meets it: made with cpack, checked by lintian,
# installed with apt-get, used (a render through the installed VST3 bundle
# with /usr/bin/tessalumen-render, the LV2 bundle found by lilv, the man page),
# then removed again, leaving no file behind. Installing needs root; without
# it the test is skipped.
#
#   PackageTest.sh BUILD_DIR
set -euo pipefail

BUILD_DIR="$1"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK" >/dev/null)
DEB="$(ls "$WORK"/tessalumen_*_amd64.deb)"
echo "made $(basename "$DEB")"

# Everything lintian reports fails the test, down to warnings; what remains
# are informational tags.
LINTIAN="$(lintian --fail-on warning "$DEB" 2>&1)" || fail "lintian: $LINTIAN"
LINTIAN="$(printf '%s\n' "$LINTIAN" | grep -v 'running with root privileges' || true)"
echo "lintian: ${LINTIAN:-nothing to report}"

if dpkg -s tessalumen >/dev/null 2>&1; then
    fail "tessalumen is installed already; remove it before running this test"
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-download "$DEB" >/dev/null 2>&1 \
    || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >/dev/null \
    || fail "apt-get could not install the package"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessalumen >/dev/null 2>&1; rm -rf "$WORK"' EXIT
mapfile -t FILES < <(dpkg -L tessalumen)

for expected in /usr/lib/vst3/Tessalumen.vst3/Contents/x86_64-linux/Tessalumen.so \
                /usr/lib/lv2/Tessalumen.lv2/manifest.ttl /usr/bin/tessalumen-render \
                /usr/share/man/man1/tessalumen-render.1.gz /usr/share/doc/tessalumen/copyright \
                /usr/share/doc/tessalumen/README.md /usr/share/doc/tessalumen/LICENSE; do
    [ -e "$expected" ] || fail "the package does not install $expected"
done

# A second of a tone, rendered by the installed tool through the installed bundle.
python3 - "$WORK/in.wav" <<'PY'
import math, struct, sys
n = 48000
data = b''.join(struct.pack('<h', int(12000 * math.sin(2 * math.pi * 440 * i / 48000))) for i in range(n))
header = b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' + struct.pack('<IHHIIHH', 16, 1, 1, 48000, 96000, 2, 16)
open(sys.argv[1], 'wb').write(header + b'data' + struct.pack('<I', len(data)) + data)
PY
(cd "$WORK" && HOME="$WORK" /usr/bin/tessalumen-render --type Basilica --mix 50 in.wav out.wav) \
    || fail "/usr/bin/tessalumen-render did not render through the installed bundle"
[ -s "$WORK/out.wav" ] || fail "no output from /usr/bin/tessalumen-render"

lv2ls | grep -qx "https://orvanta-audio.example/plugins/tessalumen" || fail "lv2ls does not list the LV2 plug-in"
man -w tessalumen-render >/dev/null || fail "man does not find tessalumen-render"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessalumen >/dev/null || fail "apt-get could not remove it"
trap 'rm -rf "$WORK"' EXIT
for file in "${FILES[@]}"; do
    case "$file" in
        /usr/lib/vst3/* | /usr/lib/lv2/* | /usr/bin/tessalumen-render | /usr/share/doc/tessalumen* | \
            /usr/share/man/man1/tessalumen-render.1.gz)
            [ ! -e "$file" ] || fail "$file is left behind after removal" ;;
    esac
done
echo "installed, used and removed: ${#FILES[@]} paths, none left behind"
