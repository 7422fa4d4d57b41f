"""Measures, key by key, the time from a key pressed on the X server to the key's effect in the
program's key number box, as the accessibility bus reports it (object:text-changed): six digits
typed, then six BackSpaces, over and over. A screen reader that listens to the keyboard (Orca)
sits between the two when it runs: the program's accessibility bridge hands it every key first.

Usage: key_echo.py READY_FILE KEYS
Prints the median, the 90th percentile and the largest time in milliseconds, and each time.
"""

import statistics
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, sys.argv[0].rsplit("/", 2)[0] + "/../tests/e2e")
from atspi_smoke import act, fail, find_showing, find_window, wait_for  # noqa: E402

NUMBER_BOX = "Numero"
changes = []


def on_text_changed(event):
    if event.source is not None and event.source.name == NUMBER_BOX:
        changes.append(time.monotonic())


def wait_for_change(since, seconds=5):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        for stamp in changes:
            if stamp >= since:
                changes.clear()
                return stamp
        time.sleep(0.0005)
    fail("the key had no effect in the number box within %d s" % seconds)


def main():
    ready_file, keys = sys.argv[1], int(sys.argv[2])
    pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")
    with open(ready_file, "w", encoding="utf-8") as ready:
        ready.write("listening\n")
    window = wait_for("the program's window", find_window, seconds=60)
    act(wait_for("the Next button", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and a.name == "Fase successiva")), "Press")
    wait_for("the focus in the key number box", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == NUMBER_BOX
        and a.getState().contains(pyatspi.STATE_FOCUSED)))
    time.sleep(1)
    changes.clear()

    times = []
    for i in range(keys):
        key = str((i % 6) + 1) if (i // 6) % 2 == 0 else "BackSpace"
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", key], check=True)
        times.append((wait_for_change(pressed) - pressed) * 1000)
        # As a brisk typist: about eight keys a second.
        time.sleep(0.12)
    times.sort()
    print("keys %d median %.1f ms, 90th percentile %.1f ms, largest %.1f ms" % (
        len(times), statistics.median(times), times[int(len(times) * 0.9) - 1], times[-1]))


if __name__ == "__main__":
    main()
