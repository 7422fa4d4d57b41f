"""Completes an on-line registration through the accessibility bus (AT-SPI) alone, as an
assistive tool does where no keyboard or pointer reaches the program: presses the buttons
through their actions, writes the fields through their editable text, chooses the title
through the title list's Increase action and answers the success question in its dialog.

Usage: atspi_walk.py FIELDS_FILE FIRST_TITLE [online|fax]
FIELDS_FILE holds lines "caption<TAB>text": the key number ("Numero"), then the customer
fields by their captions. Prints the window's size as the accessibility bus reports it.
Runs under Debian's python3, where python3-pyatspi lives.
"""

import sys
import time

import pyatspi
from gi.repository import Atspi

from atspi_smoke import STEPS, act, fail, find_showing, find_window, step_on_show, wait_for

SUCCESS_QUESTIONS = {
    "online": "La registrazione on line è stata eseguita con successo?",
    "fax": "La stampa della scheda di registrazione ha avuto successo?",
}
TYPE_CAPTIONS = {"online": "On line", "fax": "Tramite fax"}


def button(window, name):
    return wait_for("the button \"%s\"" % name, lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name))


def press(window, name):
    act(button(window, name), "Press")


def wait_for_step(window, index):
    deadline = time.monotonic() + 10
    step = None
    while time.monotonic() < deadline:
        step = step_on_show(window)
        if step == STEPS[index]:
            print("- step on show: " + step)
            return
        time.sleep(0.2)
    fail("the wizard shows \"%s\", not \"%s\"" % (step, STEPS[index]))


def write_field(window, caption, text):
    field = wait_for("the field \"%s\"" % caption, lambda: find_showing(
        window, lambda a: a.name == caption and a.getRole() in (pyatspi.ROLE_TEXT,
                                                                 pyatspi.ROLE_ENTRY)))
    field.queryEditableText().setTextContents(text)
    kept = field.queryText().getText(0, -1)
    if kept != text:
        fail("the field \"%s\" holds \"%s\", not \"%s\"" % (caption, kept, text))


def choose_option(window, caption):
    option = wait_for("the option \"%s\"" % caption, lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON and a.name == caption))
    act(option, "Toggle")
    wait_for("the option \"%s\" chosen" % caption,
             lambda: True if option.getState().contains(pyatspi.STATE_CHECKED) else None, 5)


def choose_first_title(window):
    combo = wait_for("the title list", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX))
    act(combo, "Increase")


def answer_success_question(app, question):
    def find_dialog():
        for window in app:
            if window is None:
                continue
            label = pyatspi.findDescendant(window, lambda a: a is not None
                                           and a.getRole() == pyatspi.ROLE_LABEL
                                           and a.name == question)
            if label is not None:
                return window
        return None
    dialog = wait_for("the success question", find_dialog)
    print("- question: %s (role %s, modal %s)" % (
        dialog.name, dialog.getRoleName(), dialog.getState().contains(pyatspi.STATE_MODAL)))
    if dialog.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
        fail("the success question is not a dialog but a " + dialog.getRoleName())
    yes = wait_for("the button Sì", lambda: pyatspi.findDescendant(
        dialog, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and a.name == "Sì"))
    act(yes, "Press")


def main():
    with open(sys.argv[1], encoding="utf-8") as fields_file:
        fields = [line.rstrip("\n").split("\t", 1) for line in fields_file if line.strip()]
    title = sys.argv[2]
    way = sys.argv[3] if len(sys.argv) > 3 else "online"
    window = wait_for("the program's window", find_window)
    app = window.getApplication()
    # States change as the wizard goes; read them from the program each time, not from a
    # copy that only the events this script does not wait for would bring up to date.
    app.set_cache_mask(Atspi.Cache.NONE)
    app.clear_cache()
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("- window: %s, %dx%d" % (window.name, extents.width, extents.height))
    print("window-size %d %d" % (extents.width, extents.height))
    wait_for_step(window, 0)

    press(window, "Fase successiva")
    wait_for_step(window, 1)
    caption, number = fields[0]
    write_field(window, caption, number)
    choose_first_title(window)
    press(window, "Aggiungi la chiave indicata alla lista")
    row = wait_for("the key in the list", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM
        and a.name == number + " - " + title))
    if not row.getState().contains(pyatspi.STATE_CHECKED):
        fail("the key added is not selected")
    print("- key in the list: " + row.name)

    press(window, "Fase successiva")
    wait_for_step(window, 2)
    for caption, text in fields[1:]:
        write_field(window, caption, text)
    press(window, "Fase successiva")
    wait_for_step(window, 3)
    choose_option(window, "Acconsento")
    press(window, "Fase successiva")
    wait_for_step(window, 4)
    choose_option(window, TYPE_CAPTIONS[way])
    press(window, "Fase successiva")
    wait_for_step(window, 5)
    press(window, "Completa la registrazione")
    answer_success_question(app, SUCCESS_QUESTIONS[way])
    print("accessibility walk passed")


if __name__ == "__main__":
    main()
