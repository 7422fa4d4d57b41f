"""Listens on the accessibility bus (AT-SPI) for what a screen reader is told while the user
works the key list: the step named when it is entered (a focus event inside the page that
bears the step's name), a key row's checked state when it is selected or deselected by mouse,
Space and Enter, the list's children changing when a key is added or removed, and the notes
that say what the list did and what a field left out, which come on show as notifications.

Usage: atspi_announcements.py FIRST_TITLE READY_FILE
Runs under Debian's python3 with python3-pyatspi, on the private X display of the test
(xdotool gives the mouse and the keys). It writes READY_FILE once it listens: the program is
started after that, as a screen reader runs before the programs it reads. Qt sends only the
events someone listens for: it asks the registry for the listeners when it joins the bus and
again on each registration it hears of after that, so a listener registered while it joins
can fall between the two, and its events are then never sent.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

from atspi_smoke import STEPS, act, fail, find_showing, find_window, wait_for

LIST_NAME = "CD-ROM da registrare"
DELETE_QUESTION = "Confermi l'eliminazione della chiave selezionata?"
POSTCODE = "CAP (*)"
DIGITS_ONLY = "Solo cifre."

received = []


def on_event(event):
    received.append((event.type, event.source, event.detail1, event.any_data))


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def expect(what, matches, seconds=10):
    """Waits for an event that matches; the events before it are passed over."""
    deadline = time.monotonic() + seconds
    passed_over = []
    while time.monotonic() < deadline:
        pump(0.1)
        while received:
            event = received.pop(0)
            if matches(*event):
                print("- heard: %s from %s (%d)" % (event[0], describe(event[1]), event[2]))
                return event
            passed_over.append(event)
    for kind, source, detail1, any_data in passed_over:
        print("- passed over: %s from %s (%d) with %s" % (
            kind, describe(source), detail1, describe(any_data)))
    fail("no event over the accessibility bus: " + what)


def describe(accessible):
    """Role and name, or why they cannot be read: the object may be gone by now."""
    if not isinstance(accessible, Atspi.Accessible):
        return repr(accessible)
    try:
        return "%s \"%s\"" % (accessible.getRoleName(), accessible.name)
    except GLib.Error as error:
        return "an object that no longer answers (%s)" % error.message


def find(window, role, name):
    return wait_for("\"%s\"" % name, lambda: find_showing(
        window, lambda a: a.getRole() == role and a.name == name))


def within(accessible, name):
    level = 0
    while accessible is not None and level < 12:
        if accessible.name == name and accessible.getRole() not in (pyatspi.ROLE_LABEL,
                                                                    pyatspi.ROLE_TEXT):
            return True
        accessible = accessible.parent
        level += 1
    return False


def is_checked_change(row_name, checked):
    return lambda kind, source, detail1, _: (
        kind == "object:state-changed:checked" and source.name == row_name
        and source.getRole() == pyatspi.ROLE_LIST_ITEM and detail1 == checked)


def children_changed(change, row_name):
    def matches(kind, source, _, any_data):
        if kind != "object:children-changed:" + change:
            return False
        if source.name != LIST_NAME or source.getRole() != pyatspi.ROLE_LIST:
            return False
        # A row that is gone can no longer say its name; one that came must.
        return change == "remove" or (any_data is not None and any_data.name == row_name)
    return matches


def notified(text):
    return lambda kind, source, detail1, _: (
        kind == "object:state-changed:showing" and detail1 == 1
        and source.getRole() == pyatspi.ROLE_NOTIFICATION and source.name == text)


def add_key(window, number, title):
    field = find(window, pyatspi.ROLE_TEXT, "Numero")
    field.queryEditableText().setTextContents(number)
    combo = wait_for("the title list", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX))
    act(combo, "Increase")
    act(find(window, pyatspi.ROLE_PUSH_BUTTON, "Aggiungi la chiave indicata alla lista"), "Press")
    row_name = number + " - " + title
    expect("a key added to the list", children_changed("add", row_name))
    expect("the key's addition told", notified("Chiave %s aggiunta e selezionata." % number))
    return row_name


def centre_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def main():
    title, ready_file = sys.argv[1:3]
    for kind in ("object:state-changed:checked", "object:children-changed", "focus:",
                 "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    with open(ready_file, "w", encoding="utf-8") as ready:
        ready.write("listening\n")

    # The program is started once this listens; the window follows within its start-up.
    window = wait_for("the program's window", find_window, seconds=60)
    window.getApplication().set_cache_mask(Atspi.Cache.NONE)
    pump(1)
    received.clear()

    act(find(window, pyatspi.ROLE_PUSH_BUTTON, "Fase successiva"), "Press")
    expect("the focus entering step \"%s\"" % STEPS[1],
           lambda kind, source, _, __: kind.startswith("focus") and within(source, STEPS[1]))

    first = add_key(window, "123456", title)
    second = add_key(window, "654321", title)

    row = find(window, pyatspi.ROLE_LIST_ITEM, second)
    select = pyatspi.findDescendant(row, lambda a: a is not None
                                    and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                    and a.name == "Seleziona/Deseleziona la chiave")
    if select is None:
        fail("the key row has no select image")
    x, y = centre_of(select)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    expect("the key deselected by the mouse", is_checked_change(second, 0))

    key("space")
    expect("the key selected with Space", is_checked_change(second, 1))
    key("Return")
    expect("the key deselected with Enter", is_checked_change(second, 0))

    act(find(window, pyatspi.ROLE_LIST_ITEM, first), "Toggle")
    expect("the key deselected through the interface", is_checked_change(first, 0))

    delete = pyatspi.findDescendant(row, lambda a: a is not None
                                    and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                    and a.name == "Elimina la chiave dalla lista")
    if delete is None:
        fail("the key row has no delete image")
    act(delete, "Press")

    def find_question():
        for top in window.getApplication():
            if top is not None and pyatspi.findDescendant(
                    top, lambda a: a is not None and a.name == DELETE_QUESTION) is not None:
                return top
        return None
    question = wait_for("the delete question", find_question)
    act(wait_for("the button Sì", lambda: pyatspi.findDescendant(
        question, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and a.name == "Sì")), "Press")
    expect("the key removed from the list", children_changed("remove", second))
    expect("the removal told", notified("Chiave %s eliminata." % second.split(" ")[0]))

    # A character a field leaves out is told: the note under the field comes on show as a
    # notification, which a screen reader reads as it shows.
    act(find(window, pyatspi.ROLE_LIST_ITEM, first), "Toggle")
    expect("the key selected again", is_checked_change(first, 1))
    act(find(window, pyatspi.ROLE_PUSH_BUTTON, "Fase successiva"), "Press")
    postcode = find(window, pyatspi.ROLE_TEXT, POSTCODE)
    postcode.queryComponent().grabFocus()
    expect("the focus in the postcode", lambda kind, source, _, __: kind.startswith("focus")
           and source.name == POSTCODE)
    key("x")
    expect("the postcode's hint", notified(DIGITS_ONLY))
    print("accessibility announcements test passed")


if __name__ == "__main__":
    main()
