"""Drives the running program as a screen reader would, through the desktop's accessibility
bus (AT-SPI): finds its window, reads the step on show and the presentation text, presses
Next through the accessibility interface and reads the new step.

Usage: atspi_smoke.py EXPECTED_FIRST_LINE
Runs under Debian's python3, where python3-pyatspi lives.
"""

import sys
import time

import pyatspi

STEPS = [
    "Inizio registrazione",
    "Selezione chiavi",
    "Inserimento anagrafica",
    "Consenso dati personali",
    "Tipo di registrazione",
    "Riepilogo",
]
WINDOW_TITLE_START = "Registrazione nuovo utente - Oriv - "


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    fail("not found through the accessibility bus: " + what)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "orivreg":
            continue
        for window in app:
            if window is not None and window.name.startswith(WINDOW_TITLE_START):
                return window
    return None


def find_showing(window, predicate):
    return pyatspi.findDescendant(window, lambda a: a is not None and predicate(a)
                                  and showing(a))


def act(accessible, action_name):
    """Does one of the accessible's actions by its name; fails when it offers none such."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action_name not in names:
        fail("\"%s\" offers no action %s (only %s)" % (accessible.name, action_name, names))
    actions.doAction(names.index(action_name))


def step_on_show(window):
    """The page container on show, named by its step (the step bar's labels are passed over)."""
    page = find_showing(window, lambda a: a.name in STEPS
                        and a.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT))
    return page.name if page is not None else None


def check_tree(window):
    """Every object under the window: only the window is a frame (a screen reader takes a
    frame for a window of its own and keeps quiet about focus changes inside it), no
    description only repeats the name, each object's parent is the object it hangs from, and
    every control the keyboard reaches on the step on show has a name. Returns the count."""
    checked = 0
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail("the window reads as \"%s\", not as a frame" % window.getRoleName())
    pending = [(window, [window.name])]
    while pending:
        parent, chain = pending.pop()
        for index in range(parent.childCount):
            child = parent.getChildAtIndex(index)
            if child is None:
                fail("a missing child under " + " > ".join(chain))
            where = " > ".join(chain + ["%s \"%s\"" % (child.getRoleName(), child.name)])
            checked += 1
            if child.parent != parent or child.getIndexInParent() != index:
                fail("not the child of what holds it: " + where)
            if child.getRole() == pyatspi.ROLE_FRAME:
                fail("a frame inside the window: " + where)
            if child.description and child.description == child.name:
                fail("the description repeats the name: " + where)
            state = child.getState()
            if (state.contains(pyatspi.STATE_FOCUSABLE) and showing(child)
                    and child.getRole() != pyatspi.ROLE_SCROLL_BAR and not child.name.strip()):
                fail("a control on show the keyboard reaches has no name: " + where)
            pending.append((child, chain + ["%s \"%s\"" % (child.getRoleName(), child.name)]))
    return checked


def main():
    expected_first_line = sys.argv[1] if len(sys.argv) > 1 else ""
    window = wait_for("the program's window", find_window)
    print("- window: " + window.name)

    step = wait_for("the step on show", lambda: step_on_show(window))
    print("- step on show: " + step)
    if step != STEPS[0]:
        fail("the program starts on \"%s\", not on \"%s\"" % (step, STEPS[0]))

    print("- objects checked: %d" % check_tree(window))
    page = find_showing(window, lambda a: a.name == STEPS[0]
                        and a.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT))
    if page.getRole() != pyatspi.ROLE_PANEL:
        fail("the step's page reads as \"%s\", not as a panel" % page.getRoleName())
    bar = find_showing(window, lambda a: a.name == "Navigazione")
    if bar is None or bar.getRole() != pyatspi.ROLE_TOOL_BAR:
        fail("the button bar does not read as a tool bar")

    text = wait_for("the presentation text", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == STEPS[0]))
    content = text.queryText().getText(0, -1)
    first_line = content.splitlines()[0] if content else ""
    print("- presentation text begins: " + first_line)
    if first_line.strip() != expected_first_line.strip():
        fail("the presentation text begins \"%s\", not \"%s\"" % (first_line,
                                                                  expected_first_line))

    next_button = wait_for("the Next button", lambda: find_showing(
        window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and a.name == "Fase successiva"))
    actions = next_button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    print("- Next button actions: " + ", ".join(names))
    if not names:
        fail("the Next button offers no action")
    actions.doAction(0)

    deadline = time.monotonic() + 10
    step = None
    while time.monotonic() < deadline:
        step = step_on_show(window)
        if step == STEPS[1]:
            break
        time.sleep(0.2)
    print("- step on show: %s" % step)
    if step != STEPS[1]:
        fail("pressing Next led to \"%s\", not to \"%s\"" % (step, STEPS[1]))
    print("- objects checked: %d" % check_tree(window))
    print("accessibility smoke test passed")


if __name__ == "__main__":
    main()
