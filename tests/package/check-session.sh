#!/bin/sh
# The kiosk session entry and the example unit that the package installs are
# valid: desktop-file-validate on the entry, systemd-analyze verify on the
# unit where systemd can run it (it needs the programs the unit names), and
# the unit's exposure scored by systemd-analyze security at 4.0 or below.
set -eu
SOURCE=$1
fail() { echo "FAIL: $*"; exit 1; }
desktop-file-validate "$SOURCE/packaging/tallyboard-session.desktop" || fail "session entry"
desktop-file-validate "$SOURCE/packaging/tallyboard.desktop" || fail "menu entry"
if command -v systemd-analyze >/dev/null 2>&1; then
    OUT=$(mktemp -d)
    trap 'rm -rf "$OUT"' EXIT
    cp "$SOURCE/packaging/tallyboard-kiosk.service" "$OUT/"
    # Only the unit's own faults count: a machine without cage or the kiosk
    # user is not one.
    if ! systemd-analyze verify --man=no "$OUT/tallyboard-kiosk.service" >"$OUT/verify" 2>&1; then
        if grep -v -e 'is not executable' -e 'No such file or directory' \
               -e 'Command .* is not executable' -e 'Failed to prepare filename' \
               -e 'Unit .* not found' -e 'user kiosk' -e "Failed to resolve user" \
               -e '^$' "$OUT/verify" | grep -q .; then
            cat "$OUT/verify"
            fail "the example unit"
        fi
    fi
    # The unit's exposure as systemd scores it (0 to 10): at most 4.0.
    if ! systemd-analyze security --offline=true --threshold=40 \
            "$OUT/tallyboard-kiosk.service" >"$OUT/security" 2>&1; then
        grep -e '✗' -e 'Overall' "$OUT/security" || cat "$OUT/security"
        fail "the example unit is exposed above 4.0"
    fi
    grep 'Overall exposure' "$OUT/security" || true
    echo "unit checked"
fi
echo "session ok"
