#!/bin/sh
# Times scans at the real kiosk: a home of N years (0: the small demo) under
# a virtual X server, speaking into a private PulseAudio null sink, and for
# each scan the times from its Enter to the register file replaced, the
# greeting audible and the screen changed, then medians and the worst case.
# Needs xvfb, pulseaudio, pulseaudio-utils and python3-xlib (the install
# script installs them). Ends only what it started. KIOSK names another
# build of the kiosk to time (an older one, to compare).
#   [KIOSK=path/to/tallyboard] scripts/door-latency.sh [years] [scans]
set -eu
cd "$(dirname "$0")/.."
YEARS=${1:-10}
SCANS=${2:-40}
KIOSK=${KIOSK:-./build/tallyboard}
WORK=$(mktemp -d)
HOME_DIR="$WORK/home"
XVFB_PID=
KIOSK_PID=
PULSE_PID=
cleanup() {
    [ -n "$KIOSK_PID" ] && kill "$KIOSK_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
if [ "$YEARS" -eq 0 ]; then
    QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo "$HOME_DIR" >/dev/null
    FIRST=1001 LAST=1030 TITLE="Riverside Community Shed"
else
    QT_QPA_PLATFORM=offscreen ./build/tallyboard-make-demo "$HOME_DIR" --years "$YEARS" >/dev/null
    FIRST=1001 LAST=1300 TITLE="Big Register Shed"
fi
# The cards are typed as the scanner types them: digits then Enter, unframed.
sed -i 's/^KeyCodePrefix=.*/KeyCodePrefix=0/; s/^KeyCodeSuffix=.*/KeyCodeSuffix=0/' \
    "$HOME_DIR/Tallyboard.ini"

# A sound server of our own, with nothing but a null sink.
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    -L "module-native-protocol-unix" -L "module-null-sink sink_name=door" \
    >"$WORK/pulse.log" 2>&1 &
PULSE_PID=$!
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
until pactl info >/dev/null 2>&1; do sleep 0.1; done
pactl set-default-sink door

. scripts/virtual-display.sh
start_virtual_display
"$KIOSK" --home "$HOME_DIR" >"$WORK/kiosk.log" 2>&1 &
KIOSK_PID=$!
until xdotool search --onlyvisible --name "$TITLE" >/dev/null 2>&1; do sleep 0.1; done
sleep 3
echo "home: $YEARS years, register $(stat -c %s "$HOME_DIR/MembersData.dat") bytes"
/usr/bin/python3 scripts/door_latency.py "$HOME_DIR/MembersData.dat" door.monitor \
    "$SCANS" "$FIRST" "$LAST"
