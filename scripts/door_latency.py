#!/usr/bin/python3
# Times scans at a running kiosk, as a person at the door meets them: each
# card is typed through XTest (as the scanner's keyboard wedge types it), and
# from the moment its Enter is sent the script notes when the register file
# was replaced (its inode changes), when the screen first changed (X DAMAGE
# on the root window) and when the greeting was first audible (the first
# loud sample read from the sound server's monitor of the kiosk's sink).
# Run by door-latency.sh, which starts the X server, the sink and the kiosk.
#   door_latency.py REGISTER_FILE MONITOR_SOURCE SCANS FIRST_CODE LAST_CODE
import os
import statistics
import subprocess
import sys
import threading
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

RATE = 48000
LOUD = 400  # of 32767: well above the null sink's silence
QUIET_BEFORE_SCAN = 1.0  # seconds of silence before the next card
TIMEOUT = 15.0


class Watch:
    """What happened after the Enter of the scan being timed."""

    def __init__(self):
        self.lock = threading.Lock()
        self.enter = None
        self.saved = None
        self.heard = None
        self.drawn = None
        self.last_loud = time.monotonic()

    def start(self, when):
        with self.lock:
            self.enter, self.saved, self.heard, self.drawn = when, None, None, None

    def note(self, what, when):
        with self.lock:
            if self.enter is not None and when >= self.enter and getattr(self, what) is None:
                setattr(self, what, when)


def watch_file(path, watch, stop):
    def inode():
        try:
            return os.stat(path).st_ino
        except OSError:
            return None
    last = inode()
    while not stop.is_set():
        now_inode = inode()
        if now_inode != last:
            watch.note("saved", time.monotonic())
            last = now_inode
        time.sleep(0.0002)


def watch_sound(source, watch, stop):
    recorder = subprocess.Popen(
        ["parec", "--device=" + source, "--raw", "--format=s16le", "--rate=%d" % RATE,
         "--channels=1", "--latency-msec=1"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
    chunk = RATE // 1000 * 2  # one millisecond of samples
    while not stop.is_set():
        data = recorder.stdout.read(chunk)
        if not data:
            break
        now = time.monotonic()
        samples = memoryview(data).cast("h") if len(data) % 2 == 0 else []
        if any(abs(s) > LOUD for s in samples):
            watch.last_loud = now
            watch.note("heard", now)
    recorder.kill()


def watch_screen(screen_display, watch, stop):
    screen_display.damage_query_version()
    screen_display.screen().root.damage_create(damage.DamageReportRawRectangles)
    screen_display.flush()
    notify = screen_display.extension_event.DamageNotify
    while not stop.is_set():
        while screen_display.pending_events():
            if screen_display.next_event().type == notify:
                watch.note("drawn", time.monotonic())
        time.sleep(0.0002)


def type_card(keys_display, code):
    for char in str(code) + "\r":
        keysym = XK.XK_Return if char == "\r" else XK.string_to_keysym(char)
        keycode = keys_display.keysym_to_keycode(keysym)
        xtest.fake_input(keys_display, X.KeyPress, keycode)
        xtest.fake_input(keys_display, X.KeyRelease, keycode)
        keys_display.sync()
        if char != "\r":
            time.sleep(0.004)
    return time.monotonic()


def wait_for_quiet(watch):
    limit = time.monotonic() + TIMEOUT
    while time.monotonic() < limit:
        if time.monotonic() - watch.last_loud >= QUIET_BEFORE_SCAN:
            return
        time.sleep(0.02)


def summary(name, values):
    if not values:
        return "%-18s none seen" % name
    values = sorted(values)
    tenth = values[len(values) // 10]
    ninetieth = values[min(len(values) - 1, (len(values) * 9) // 10)]
    return "%-18s median %6.1f ms  (10th-90th %5.1f-%5.1f)  worst %6.1f ms" % (
        name, statistics.median(values), tenth, ninetieth, values[-1])


def main():
    register, source, scans, first, last = sys.argv[1:6]
    scans, first, last = int(scans), int(first), int(last)
    watch = Watch()
    stop = threading.Event()
    threads = [
        threading.Thread(target=watch_file, args=(register, watch, stop), daemon=True),
        threading.Thread(target=watch_sound, args=(source, watch, stop), daemon=True),
        threading.Thread(target=watch_screen, args=(display.Display(), watch, stop), daemon=True),
    ]
    for thread in threads:
        thread.start()
    keys = display.Display()
    rows = []
    print("scan  code   saved   heard   drawn  drawn-after-saved  (ms after Enter)")
    for number in range(scans):
        code = first + number % (last - first + 1)
        wait_for_quiet(watch)
        time.sleep(0.3)  # the screen settles too
        enter = type_card(keys, code)
        watch.start(enter)
        limit = enter + TIMEOUT
        while time.monotonic() < limit:
            with watch.lock:
                if watch.saved and watch.heard and watch.drawn:
                    break
            time.sleep(0.005)
        with watch.lock:
            row = [None if t is None else (t - enter) * 1000
                   for t in (watch.saved, watch.heard, watch.drawn)]
        gap = row[2] - row[0] if row[0] is not None and row[2] is not None else None
        rows.append(row + [gap])
        print("%4d  %5d  %s" % (number + 1, code, "  ".join(
            "%6.1f" % v if v is not None else "  none" for v in row + [gap])))
    stop.set()
    print()
    for index, name in enumerate(["file replaced", "greeting audible", "screen changed",
                                  "drawn after saved"]):
        print(summary(name, [r[index] for r in rows if r[index] is not None]))


if __name__ == "__main__":
    main()
