#!/usr/bin/python3
# Works the teacher's program over AT-SPI and the keyboard, as a teacher
# does: "new=NAME" presses "Новый билет" and types the name in the question
# that opens; "FIRST-LAST" fills those tasks of the ticket open and saves it
# with Ctrl+S. Each field is found by its
# accessible name and given the focus, the text typed with xdotool and waited
# for in the field before the next one. Arguments: the program's X window,
# its log file, what to do, the line of the log it is to end with, and, if
# given, a text the status line is then to hold. Exits 1 with a message on the first thing that is not so.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW, LOG, WHAT, DONE = sys.argv[1:5]
STATUS = sys.argv[5] if len(sys.argv) > 5 else None


def fail(message):
    print("teacher_drafts: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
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
    fail(f"{what}: not within {seconds} s")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name in ("dorvela-teacher", "DorvelaTeacher"):
            return app
    return None


def find(role, name, start=None):
    """The first showing control of this role and name (or a name that
    name(), when callable, takes) under start (the program when none)."""
    def walk(node, depth):
        if node is None or depth > 40:
            return None
        try:
            if node.getRoleName() == role and (name(node.name) if callable(name) else node.name == name) and \
                    node.getState().contains(pyatspi.STATE_SHOWING):
                return node
            for i in range(node.childCount):
                found = walk(node.getChildAtIndex(i), depth + 1)
                if found:
                    return found
        except Exception:
            return None
        return None
    return walk(start or application(), 0)


def text_of(accessible):
    t = accessible.queryText()
    return t.getText(0, t.characterCount)


def keys(*names, window=WINDOW):
    """Presses keys in window (the program's main window unless another is
    given; None: the window that has the focus)."""
    if window is not None:
        subprocess.run(["xdotool", "windowfocus", window], check=False, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "key", *names], check=True)


def focus(role, name):
    control = wait_for(f"the {role} {name}", lambda: find(role, name))
    control.queryComponent().grabFocus()
    wait_for(f"the focus on {name!r}", lambda: control.getState().contains(pyatspi.STATE_FOCUSED))
    return control


def type_into(role, name, text):
    control = focus(role, name)
    keys("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "15", text], check=True)
    wait_for(f"{text!r} in {name!r}", lambda: text_of(control) == text)


seen = 0  # lines of the log already waited past


def wait_for_log(line, seconds=15):
    """Waits for that whole line in the log after the last one waited for."""
    def found():
        global seen
        with open(LOG, encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")[:-1]  # whole lines only
        for i in range(seen, len(lines)):
            if lines[i] == line:
                seen = i + 1
                return True
        return False
    wait_for(f"the log line {line!r}", found, seconds)


def act(accessible, name="Press"):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    fail(f"{accessible.name!r} has no {name} action")


wait_for("the teacher's program on the bus", application, 30)
if WHAT.startswith("new="):
    name = WHAT[len("new="):]
    act(wait_for("the button Новый билет", lambda: find("push button", "Новый билет")))
    # The name is asked in a dialog of its own, its line holding a name to
    # type over.
    dialog = wait_for("the question of the name", lambda: find("dialog", "Новый билет"))
    line = wait_for("the line of the name", lambda: find("text", lambda n: True, dialog))
    wait_for("the focus on the line of the name", lambda: line.getState().contains(pyatspi.STATE_FOCUSED))
    keys("ctrl+a", window=None)
    subprocess.run(["xdotool", "type", "--delay", "15", name], check=True)
    wait_for(f"{name!r} in the line of the name", lambda: text_of(line) == name)
    keys("Return", window=None)
    wait_for_log(DONE)
    sys.exit(0)
FIRST, LAST = (int(n) for n in WHAT.split("-"))
for task in range(FIRST, LAST + 1):
    # The task chooser, named by the task it shows, chosen from its list.
    chooser = wait_for("the task chooser", lambda: find("combo box", lambda name: name.startswith("Задание ")))
    act(chooser, "ShowMenu")
    wait_for("the list of tasks open", lambda: chooser.getState().contains(pyatspi.STATE_EXPANDED))
    keys("Home", *(["Down"] * (task - 1)), "Return")
    # Named by its line, the task and its mark ("Задание 3 — не готово").
    wait_for(f"task {task} chosen", lambda: chooser.name.split(" — ")[0] == f"Задание {task}")
    type_into("text", "Вопрос", f"Question {task}?")
    type_into("text", "Вариант 1", "Stop")
    type_into("text", "Вариант 2", "Go")
keys("ctrl+s")
wait_for_log(DONE)
if STATUS is not None:
    status = wait_for("the status line", lambda: find("label", "Состояние"))
    # The label is named "Состояние"; what it says is its description.
    wait_for(f"{STATUS!r} in the status line", lambda: STATUS in status.description, 5)
