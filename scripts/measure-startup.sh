#!/bin/sh
# Times the kiosk from process start to its window on screen, with the
# ten-year register (300 members, 2,600 log entries each), under a virtual
# X server. Needs xvfb and xdotool (apt-get install xvfb xdotool).
#   scripts/measure-startup.sh [runs]
set -eu
cd "$(dirname "$0")/.."
RUNS=${1:-3}
HOME_DIR=$(mktemp -d)
trap 'pkill -f "tallyboard --home $HOME_DIR" || true; kill $XVFB_PID 2>/dev/null || true; rm -rf "$HOME_DIR"' EXIT
QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo "$HOME_DIR" --big
Xvfb :97 -screen 0 1600x1000x24 >/dev/null 2>&1 &
XVFB_PID=$!
sleep 1
for RUN in $(seq 1 "$RUNS"); do
    START=$(date +%s%N)
    DISPLAY=:97 ./build/tallyboard --home "$HOME_DIR" >/dev/null 2>&1 &
    while ! DISPLAY=:97 xdotool search --onlyvisible --name "Big Register Shed" >/dev/null 2>&1; do
        sleep 0.01
    done
    END=$(date +%s%N)
    echo "run $RUN: $(( (END - START) / 1000000 )) ms to the window"
    pkill -f "tallyboard --home $HOME_DIR" || true
    sleep 0.5
    rm -rf "$HOME_DIR/Log Files"
done
