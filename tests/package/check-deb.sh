#!/bin/sh
# Builds the Debian package from the build folder given and checks what it
# holds and needs: the two programs, the menu entry and its icons, the
# manual pages, the copyright file and changelog, the kiosk session entry
# and the example unit, the libraries' packages and the run-time packages no
# library names, nothing outside /usr, the programs hardened; and, where
# lintian is installed, that lintian finds no error and no hardening missing.
set -eu
BUILD=$1
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
cd "$BUILD"
cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; exit 1; }
DEB=$(ls "$OUT"/tallyboard_*.deb)
fail() { echo "FAIL: $*"; exit 1; }

dpkg-deb --info "$DEB" >"$OUT/info"
dpkg-deb --contents "$DEB" | awk '{print $6}' >"$OUT/contents"

grep -q '^ Package: tallyboard$' "$OUT/info" || fail "package name"
grep -q '^ Version: [0-9]' "$OUT/info" || fail "version"
for dep in libqt6widgets6 libqt6multimedia6 libespeak-ng1 libblkid1 \
           espeak-ng-data gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-dejavu-core; do
    grep '^ Depends:' "$OUT/info" | grep -q "$dep" || fail "no dependency on $dep"
done
for file in ./usr/bin/tallyboard ./usr/bin/tallyboard-admin \
            ./usr/share/applications/tallyboard.desktop \
            ./usr/share/icons/hicolor/48x48/apps/tallyboard.png \
            ./usr/share/icons/hicolor/256x256/apps/tallyboard.png \
            ./usr/share/man/man1/tallyboard.1.gz ./usr/share/man/man1/tallyboard-admin.1.gz \
            ./usr/share/doc/tallyboard/copyright ./usr/share/doc/tallyboard/changelog.Debian.gz \
            ./usr/share/doc/tallyboard/examples/tallyboard-kiosk.service \
            ./usr/share/wayland-sessions/tallyboard.desktop; do
    grep -qx "$file" "$OUT/contents" || fail "missing $file"
done
if grep -v '^\./usr/' "$OUT/contents" | grep -q .; then
    fail "files outside /usr: $(grep -v '^\./usr/' "$OUT/contents" | tr '\n' ' ')"
fi
if grep -q -e 'tallyboard_tests' -e 'tallyboard-make-demo' -e 'tallyboard-say' "$OUT/contents"; then
    fail "a tool or test program is packaged"
fi
# The programs carry the Debian hardening: position-independent, full RELRO
# and bind now, a stack protector and fortified functions.
dpkg-deb -x "$DEB" "$OUT/root"
for program in tallyboard tallyboard-admin; do
    BIN="$OUT/root/usr/bin/$program"
    readelf -hW "$BIN" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
    readelf -lW "$BIN" | grep -q 'GNU_RELRO' || fail "$program has no RELRO"
    readelf -dW "$BIN" | grep -q 'BIND_NOW' || fail "$program is not bound at load (no full RELRO)"
    readelf -sW --dyn-syms "$BIN" | grep -q '__stack_chk_fail' || fail "$program has no stack protector"
    readelf -sW --dyn-syms "$BIN" | grep -q '__[a-z]*_chk@' || fail "$program has no fortified functions"
done
if command -v lintian >/dev/null 2>&1; then
    lintian -I --tag-display-limit 0 "$DEB" >"$OUT/lintian" 2>&1 || true
    if grep -q '^E: ' "$OUT/lintian"; then
        cat "$OUT/lintian"
        fail "lintian finds errors"
    fi
    if grep -q 'hardening-' "$OUT/lintian"; then
        grep 'hardening-' "$OUT/lintian"
        fail "lintian finds the hardening incomplete"
    fi
    sed 's/^/lintian: /' "$OUT/lintian"
fi
echo "package ok: $(basename "$DEB")"
