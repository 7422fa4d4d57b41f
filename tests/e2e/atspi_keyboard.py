"""The keyboard on a Wayland session: the keys (xdotool, into a weston that takes its input
from the X server it runs on) go through the compositor to the program; the accessibility bus
(AT-SPI) shows where the focus is and what the keys did. The window is active with the focus
in the presentation text; Tab and Right go to the keys; a short key number typed is padded
when Tab leaves it; Down chooses a title and Enter adds the key; Escape asks the quit question
as a dialog, Escape again keeps everything; Escape and Enter on "Sì" end the program.

Usage: atspi_keyboard.py FIRST_TITLE
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

from atspi_smoke import STEPS, fail, find_showing, find_window, step_on_show, wait_for

QUIT_QUESTION = "Interrompo la procedura di registrazione?"


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.15)


def has(accessible, state):
    return accessible.getState().contains(state)


def focused(window, role, name):
    return wait_for("the focus on \"%s\"" % name, lambda: find_showing(
        window, lambda a: a.getRole() == role and a.name == name
        and has(a, pyatspi.STATE_FOCUSED)), 10)


def question_box(app):
    for top in app:
        if top is not None and top.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                and pyatspi.findDescendant(top, lambda a: a is not None
                                           and a.name == QUIT_QUESTION) is not None:
            return top
    return None


def main():
    title = sys.argv[1]
    window = wait_for("the program's window", find_window)
    app = window.getApplication()
    app.set_cache_mask(Atspi.Cache.NONE)
    wait_for("the window active", lambda: True if has(window, pyatspi.STATE_ACTIVE) else None)
    focused(window, pyatspi.ROLE_TEXT, STEPS[0])
    print("- the window is active, the focus in the presentation text")

    keys("Tab", "Right")
    wait_for("step " + STEPS[1], lambda: True if step_on_show(window) == STEPS[1] else None, 10)
    number = focused(window, pyatspi.ROLE_TEXT, "Numero")
    print("- Tab and Right: step " + STEPS[1] + ", the focus in the key number")

    subprocess.run(["xdotool", "type", "--delay", "50", "42"], check=True)
    keys("Tab")
    wait_for("the key number padded", lambda: True if
             number.queryText().getText(0, -1) == "000042" else None, 5)
    keys("Down", "Return")
    row = wait_for("the key in the list", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM
        and a.name == "000042 - " + title))
    if not has(row, pyatspi.STATE_CHECKED):
        fail("the key added from the keyboard is not selected")
    print("- typed 42, Tab, Down, Enter: " + row.name + ", selected")

    keys("Escape")
    box = wait_for("the quit question", lambda: question_box(app), 10)
    print("- Escape: the quit question, a %s" % box.getRoleName())
    # The user reads it: keys in its first half second do not answer it.
    time.sleep(0.7)
    keys("Escape")
    wait_for("the quit question answered", lambda: True if question_box(app) is None else None)
    if step_on_show(window) != STEPS[1] or find_showing(
            window, lambda a: a.name == row.name) is None:
        fail("answering No did not keep the step and the key")
    print("- Escape again: No, the step and the key are kept")
    wait_for("the window active again", lambda: True if has(window, pyatspi.STATE_ACTIVE)
             else None, 10)

    keys("Escape")
    wait_for("the quit question", lambda: question_box(app), 10)
    time.sleep(0.7)
    keys("Return")
    print("- Escape, Enter on Sì: the program ends")


if __name__ == "__main__":
    main()
