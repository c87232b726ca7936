# The client half of atspi_check.sh: waits for the view tool or the program
# on the bus and checks what a screen reader reads of them.
#   atspi_check.py view          the view tool with its typed scene
#   atspi_check.py program PID   the program on its short script
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED_START = "INT. HOUSE - DAY\n"
EXPECTED_END = "before it gets dark."
LONG_ACTION = ("The rain comes down on the old house while the family sleeps upstairs, and nobody hears "
               "the door open below them in the dark of the night.")
FORMAT_BUTTONS = ("Bold button", "Italic button", "Underline button", "Left align button",
                  "Center align button", "Right align button")


def walk(node, depth=0):
    """Every object under node, depth first."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    # A list's rows are many and alike: its children are not walked.
    if node.getRole() == pyatspi.ROLE_LIST and count > 50:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, role, name=None):
    for node in walk(root):
        try:
            if node.getRole() == role and (name is None or node.name == name):
                return node
        except Exception:
            continue
    return None


def states_of(node):
    return node.getState()


def check_text_places(view):
    """The format run and the character's place at the caret."""
    text = view.queryText()
    caret = text.caretOffset
    at = max(0, min(caret, text.characterCount - 1))
    attributes, start, end = text.getAttributes(at)
    if not (0 <= start <= at < end <= text.characterCount):
        return "attribute run %d-%d does not hold offset %d of %d" % (start, end, at, text.characterCount)
    if "weight:" not in attributes or "family-name:" not in attributes:
        return "attributes at %d are %r" % (at, attributes)
    x, y, width, height = text.getCharacterExtents(at, pyatspi.DESKTOP_COORDS)
    box = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if width <= 0 or height <= 0 or not (box.x <= x < box.x + box.width and box.y <= y < box.y + box.height):
        return "character %d at (%d,%d,%d,%d), the view at (%d,%d,%d,%d)" % (
            at, x, y, width, height, box.x, box.y, box.width, box.height)
    return None


def check_view(view):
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
    return check_text_places(view)


def check_program(app):
    view = find(app, pyatspi.ROLE_TEXT, "Screenplay")
    if view is None:
        return "no script view"
    text = view.queryText()
    whole = text.getText(0, -1)
    if LONG_ACTION not in whole:
        return "script text is %r" % whole
    if not view.getState().contains(pyatspi.STATE_FOCUSED):
        return "the script view is not focused"
    problem = check_text_places(view)
    if problem:
        return problem

    # The line at an offset is the wrapped line, not the paragraph.
    at = whole.index("nobody")
    line, start, end = text.getTextAtOffset(at, pyatspi.TEXT_BOUNDARY_LINE_START)
    if not (start <= at < end) or len(line) >= len(LONG_ACTION) or line.strip() not in LONG_ACTION:
        return "the line at %d is %r (%d-%d)" % (at, line, start, end)

    navigator = find(app, pyatspi.ROLE_LIST, "Navigator")
    if navigator is None:
        return "no navigator list"
    if navigator.getState().contains(pyatspi.STATE_FOCUSED):
        return "the navigator list is focused with the script view"
    if navigator.childCount != 2:
        return "the navigator has %d rows" % navigator.childCount
    selected = []
    for i in range(navigator.childCount):
        row = navigator.getChildAtIndex(i)
        box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            return "row %d (%s) has no place: %r" % (i, row.name, (box.x, box.y, box.width, box.height))
        if "Page" not in row.description:
            return "row %d (%s) is described as %r" % (i, row.name, row.description)
        if row.getState().contains(pyatspi.STATE_SELECTED):
            selected.append(row.name)
    if selected != ["INT. HOUSE - DAY"]:
        return "selected rows: %r" % selected

    toolbar = find(app, pyatspi.ROLE_TOOL_BAR, "Toolbar")
    if toolbar is None:
        return "no toolbar"
    names = []
    for i in range(toolbar.childCount):
        tool = toolbar.getChildAtIndex(i)
        if tool.getRole() == pyatspi.ROLE_SEPARATOR:
            continue
        if not tool.name:
            return "tool %d has no name" % i
        names.append(tool.name)
    if "Undo" not in names or "Paste" not in names:
        return "tools are %r" % names
    undo = [toolbar.getChildAtIndex(i) for i in range(toolbar.childCount)
            if toolbar.getChildAtIndex(i).name == "Undo"][0]
    if undo.getState().contains(pyatspi.STATE_ENABLED):
        return "Undo is enabled in a script just opened"
    for name in FORMAT_BUTTONS:
        button = find(app, pyatspi.ROLE_TOGGLE_BUTTON, name)
        if button is None:
            return "no toggle button %r" % name
        # The caret stands in a scene heading: left aligned, plain.
        if button.getState().contains(pyatspi.STATE_CHECKED) != (name == "Left align button"):
            return "%r is %s" % (name, "checked" if button.getState().contains(pyatspi.STATE_CHECKED) else "not checked")
    return None


def check_tool_signals(pid):
    """A key typed into the script enables Undo: its tool says so on the
    bus, as a screen reader following the toolbar hears it."""
    heard = []

    def listener(event):
        try:
            if event.source.name == "Undo" and event.detail1 == 1:
                heard.append(event)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(listener, "object:state-changed:enabled")
    try:
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                 capture_output=True, text=True).stdout.split()
        if not windows:
            return "no window of the program to type into"
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=False)
        subprocess.run(["xdotool", "type", "x"], check=False)
        context = GLib.MainContext.default()
        until = time.time() + 10
        while not heard and time.time() < until:
            while context.iteration(False):
                pass
            time.sleep(0.02)
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:enabled")
    return None if heard else "typing enabled Undo, but its tool did not signal it"


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "view"
    pid = int(sys.argv[2]) if len(sys.argv) > 2 else None
    problem = "the %s did not appear on the accessibility bus" % mode
    until = time.time() + (120 if mode == "program" else 60)
    while time.time() < until:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if pid is not None and app.get_process_id() != pid:
                    continue
            except Exception:
                continue
            if mode == "view":
                view = find(app, pyatspi.ROLE_TEXT, "Screenplay")
                if view is None:
                    continue
                problem = check_view(view)
            else:
                problem = check_program(app)
            if problem is None and mode == "program":
                problem = check_tool_signals(pid)
                if problem is not None:
                    print("atspi_check: " + problem)
                    return 1
            if problem is None:
                print("screen reader reads the %s as it shows" % mode)
                return 0
        time.sleep(0.5)
    print("atspi_check: " + problem)
    return 1


sys.exit(main())
