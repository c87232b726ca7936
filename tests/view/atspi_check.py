# The client half of atspi_check.sh: waits for the view tool on the bus and
# checks what a screen reader reads of its script view.
import sys
import time

import pyatspi

EXPECTED_START = "INT. HOUSE - DAY\n"
EXPECTED_END = "before it gets dark."


def find_view(node, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if node.name == "Screenplay" and node.getRole() == pyatspi.ROLE_TEXT:
            return node
        for i in range(node.childCount):
            found = find_view(node.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def check(view):
    states = view.getState()
    for state in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_SELECTABLE,
                  pyatspi.STATE_SELECTED):
        if not states.contains(state):
            return "state %s missing" % pyatspi.stateToString(state)
    text = view.queryText()
    whole = text.getText(0, -1)
    if not whole.startswith(EXPECTED_START) or not whole.endswith(EXPECTED_END):
        return "text is %r" % whole
    if text.caretOffset != text.characterCount:
        return "caret at %d of %d" % (text.caretOffset, text.characterCount)
    if text.getNSelections() != 0:
        return "%d selections" % text.getNSelections()
    return None


def main():
    problem = "the view tool did not appear on the accessibility bus"
    until = time.time() + 60
    while time.time() < until:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            view = find_view(desktop.getChildAtIndex(i))
            if view is not None:
                problem = check(view)
                if problem is None:
                    print("screen reader sees the focused script text with the caret after the typed scene")
                    return 0
        time.sleep(0.5)
    print("atspi_check: " + problem)
    return 1


sys.exit(main())
