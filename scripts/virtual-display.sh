# Sourced by the scripts that run the kiosk under a virtual X server: starts
# Xvfb on the first display number with no X server's lock file, exports
# DISPLAY and sets XVFB_PID (the caller's clean-up ends it).
start_virtual_display() {
    DISPLAY_NO=90
    while [ -e "/tmp/.X$DISPLAY_NO-lock" ] || [ -e "/tmp/.X11-unix/X$DISPLAY_NO" ]; do
        DISPLAY_NO=$((DISPLAY_NO + 1))
    done
    export DISPLAY=":$DISPLAY_NO"
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 >/dev/null 2>&1 &
    XVFB_PID=$!
    sleep 1
}
