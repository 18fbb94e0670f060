#!/bin/sh
# A day at the door at real time: the kiosk on a copy of the demo folder
# under a virtual X server, with the real speech engine, a card scanned every
# 30 seconds (a random demo card), and the kiosk's memory written every hour
# (and at the start) to standard output. Needs xvfb and xdotool, and a sound
# server for the speech (else the kiosk first asks about it).
#   scripts/door-day.sh [hours] [seconds between scans] [seconds between reports]
set -eu
cd "$(dirname "$0")/.."
HOURS=${1:-8}
GAP=${2:-30}
REPORT=${3:-3600}
HOME_DIR=$(mktemp -d)
XVFB_PID=
KIOSK_PID=
cleanup() {
    [ -n "$KIOSK_PID" ] && kill "$KIOSK_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$HOME_DIR"
}
trap cleanup EXIT INT TERM
QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo "$HOME_DIR" >/dev/null
. scripts/virtual-display.sh
start_virtual_display
./build/tallyboard --home "$HOME_DIR" >/dev/null 2>&1 &
KIOSK_PID=$!
while ! xdotool search --onlyvisible --name "Riverside Community Shed" >/dev/null 2>&1; do
    sleep 0.2
done
memory() {
    echo "$(date +%H:%M:%S) $(grep -E 'VmRSS|VmHWM' /proc/$KIOSK_PID/status | tr -s ' \t' ' ' | tr '\n' ' ')fds $(ls /proc/$KIOSK_PID/fd | wc -l)"
}
memory
END=$(( $(date +%s) + HOURS * 3600 ))
NEXT_REPORT=$(( $(date +%s) + REPORT ))
while [ "$(date +%s)" -lt "$END" ]; do
    sleep "$GAP"
    CARD=$(( 1001 + $(od -An -N2 -tu2 /dev/urandom) % 30 ))
    WINDOW=$(xdotool search --onlyvisible --name "Riverside Community Shed" | head -1)
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    # The digits and Enter in one call, as a scanner sends them.
    xdotool key --delay 4 $(echo "$CARD" | sed 's/./& /g') Return
    if [ "$(date +%s)" -ge "$NEXT_REPORT" ]; then
        memory
        NEXT_REPORT=$(( NEXT_REPORT + REPORT ))
    fi
    kill -0 "$KIOSK_PID" 2>/dev/null || { echo "the kiosk ended"; exit 1; }
done
memory
echo "log: $(du -sh "$HOME_DIR/Log Files" | cut -f1), register: $(stat -c %s "$HOME_DIR/MembersData.dat") bytes"
