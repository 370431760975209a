#!/usr/bin/python3
# Starts dorvela-teacher (argument 1) on a results folder (argument 2) and
# checks over the AT-SPI bus what a screen reader is given: at start the
# focus only on objects on view; the filter boxes by their own names with
# their values and labels; the tasks chart's bar chosen by an arrow, told
# in its description, and opened by Enter; the guide (F1) with a caret the
# arrows move. Exits 1 with a message on the first thing that is not so.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM, FOLDER = sys.argv[1], sys.argv[2]
# Focus events as they arrive: (name, role, whether it and all its
# ancestors are showing).
focus_events = []
caret_moves = []


def shown_all_the_way(accessible):
    while accessible is not None:
        if accessible.getRoleName() == "application":
            return True
        if not accessible.getState().contains(pyatspi.STATE_SHOWING):
            return False
        accessible = accessible.parent
    return True


def on_focus(event):
    if event.detail1 != 1:
        return
    try:
        source = event.source
        focus_events.append((source.name, source.getRoleName(), shown_all_the_way(source)))
    except Exception:  # the object went while the event travelled
        pass


def on_caret(event):
    try:
        caret_moves.append((event.source.name, event.detail1))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_caret, "object:text-caret-moved")


def fail(message):
    print("teacher_screen_reader: " + message, file=sys.stderr)
    program.terminate()
    sys.exit(1)


def pump(seconds=0.0):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        try:
            result = condition()
        except Exception:  # the tree changes under the walk
            result = None
        if result:
            return result
    fail(f"{what}: not within {seconds} s; focus events: {focus_events[-6:]}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "DorvelaTeacher":
            return app
    return None


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.getRoleName() == role and a.name == name)


def window(start):
    app = application()
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name.startswith(start):
            return w
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def text_of(accessible):
    t = accessible.queryText()
    return t.getText(0, t.characterCount)


program = subprocess.Popen([PROGRAM, FOLDER], stderr=subprocess.DEVNULL)
main = wait_for("the teacher's window", lambda: application() and window("Дорвела — учителю"), 30)
chart = wait_for("the tasks chart", lambda: find(main, "filler", "Задания по доле неверных ответов"))
# The records table is filled last: by then every start-up event is sent.
records = wait_for("the records table", lambda: find(main, "table", "Записи"))
wait_for("the records", lambda: records.queryTable().nRows == 3)
pump()

# At start the focus goes only where the teacher looks.
if not focus_events:
    fail("no focus at start")
hidden = [e for e in focus_events if not e[2]]
if hidden:
    fail(f"at start the focus went to what is not shown: {hidden}")
start_focus = focus_events[-1]
if not chart.description.startswith("Полоса 1 из 3: "):
    fail(f"the tasks chart's description: {chart.description!r}")

# The filters by their names, their value their text, labelled beside them.
for name in ("Компьютер", "Ученик", "Билет"):
    box = find(main, "combo box", name)
    if box is None:
        boxes = pyatspi.findAllDescendants(main, lambda a: a is not None and a.getRoleName() == "combo box")
        fail(f"no combo box {name!r}: {[b.name for b in boxes]}")
    if text_of(box) != "все":
        fail(f"{name}: its text is {text_of(box)!r}")
    labels = [r.getTarget(i).name for r in box.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
    if labels != [name + ":"]:
        fail(f"{name}: labelled by {labels}")

# The tasks chart: the second bar chosen by Down, opened by Enter.
focus_events.clear()
chart.queryComponent().grabFocus()
wait_for("the focus on the tasks chart", lambda: ("Задания по доле неверных ответов", "filler", True) in focus_events)
keys("Down")
wait_for("the second bar told", lambda: chart.description.startswith("Полоса 2 из 3: "))
# "Полоса 2 из 3: Tickets.dbs, № 2: 50 %": the window of that task opens.
bar = chart.description.split(": ")[1]
keys("Return")
wait_for(f"the window of the task {bar}", lambda: window("Задание " + bar))
keys("Escape")
wait_for("the task's window closed", lambda: window("Задание ") is None)

# The guide: F1 puts the focus in its text, Down moves the caret a line on.
focus_events.clear()
wait_for("the focus back on the chart", lambda: "focused" in [pyatspi.stateToString(s) for s in chart.getState().getStates()])
keys("F1")
guide = wait_for("the guide's window", lambda: window("Руководство учителя"))
# A read-only text, not a label (whose whole text a screen reader says).
wait_for("the focus in the guide", lambda: ("Руководство учителя", "text", True) in focus_events)
text = find(guide, "text", "Руководство учителя")
if text.getState().contains(pyatspi.STATE_EDITABLE):
    fail("the guide can be edited")
caret_moves.clear()
keys("Down")
wait_for("the caret moved by Down", lambda: any(n == "Руководство учителя" and at > 0 for n, at in caret_moves))
at = text.queryText().caretOffset
line = text.queryText().getTextAtOffset(at, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
if not line.strip():
    fail(f"the caret at {at} is on an empty line")
print(f"teacher_screen_reader: the focus at start on {start_focus[:2]}, the guide's second line {line.strip()[:40]!r}")
program.terminate()
program.wait(10)
