#!/bin/sh
# Times the kiosk from process start to its window on screen, with the
# ten-year register (300 members, 2,600 log entries each), under a virtual
# X server on a free display. Needs xvfb and xdotool (apt-get install xvfb
# xdotool). Ends only the processes it started. Run it where a sound server
# answers: without one the kiosk first asks about speech, and waits.
#   scripts/measure-startup.sh [runs]
set -eu
cd "$(dirname "$0")/.."
RUNS=${1:-3}
HOME_DIR=$(mktemp -d)
XVFB_PID=
KIOSK_PID=
cleanup() {
    [ -n "$KIOSK_PID" ] && kill "$KIOSK_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$HOME_DIR"
}
trap cleanup EXIT
QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo "$HOME_DIR" --big
. scripts/virtual-display.sh
start_virtual_display
for RUN in $(seq 1 "$RUNS"); do
    START=$(date +%s%N)
    ./build/tallyboard --home "$HOME_DIR" >/dev/null 2>&1 &
    KIOSK_PID=$!
    while ! xdotool search --onlyvisible --name "Big Register Shed" >/dev/null 2>&1; do
        sleep 0.01
    done
    END=$(date +%s%N)
    echo "run $RUN: $(( (END - START) / 1000000 )) ms to the window"
    kill "$KIOSK_PID" 2>/dev/null || true
    wait "$KIOSK_PID" 2>/dev/null || true
    KIOSK_PID=
    rm -rf "$HOME_DIR/Log Files"
done
