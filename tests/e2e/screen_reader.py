#!/usr/bin/python3
# Walks the quiz as a screen reader does, over the AT-SPI bus: the tree on
# the menu, on text and picture tasks, on the feedback and on the results;
# names, roles, states and the focus and selection events; and answers a
# whole ticket through AT-SPI actions and keys alone. Argument: the quiz's
# X window. Exits 1 with a message on the first thing that is not so.
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW = sys.argv[1]
# Focus and selection events as they arrive: (kind, name, role, description).
heard = []


def listen(event):
    if event.detail1 != 1:
        return
    try:
        source = event.source
        heard.append((event.type, source.name, source.getRoleName(), source.description))
    except Exception:  # the object went while the event travelled
        pass


for kind in ("object:state-changed:focused", "object:state-changed:selected", "object:state-changed:checked"):
    pyatspi.Registry.registerEventListener(listen, kind)


def fail(message):
    print("screen_reader: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        try:
            result = condition()
        except Exception:  # the tree changes under the walk
            result = None
        if result:
            return result
    fail(f"{what}: not within {seconds} s; last events: {heard[-6:]}")


def keys(*names):
    subprocess.run(["xdotool", "windowfocus", WINDOW], check=False, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "key", *names], check=True)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "dorvela":
            return app
    return None


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def page():
    """The controls of the page on view: the window's one panel holds the
    page's panel, which holds them."""
    app = application()
    frame = app.getChildAtIndex(0)
    if frame.getRoleName() != "frame" or frame.name != "Дорвела":
        fail(f"the main window is a {frame.getRoleName()} named {frame.name!r}")
    stack = frame.getChildAtIndex(0)
    if stack.childCount != 1:
        fail(f"the page stack shows {stack.childCount} pages")
    shown = stack.getChildAtIndex(0)
    if shown.name:
        fail(f"the page shows its name {shown.name!r}")
    return [shown.getChildAtIndex(i) for i in range(shown.childCount)]


def find(role, start, controls=None):
    for c in controls if controls is not None else page():
        if c.getRoleName() == role and c.name.startswith(start):
            return c
    return None


def press(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{accessible.name!r} has no Press action")


def focused(role, start):
    """Waits for a focus event on a control of this role whose name starts so;
    returns the event's (name, description)."""
    def got():
        for kind, name, r, description in heard:
            if kind == "object:state-changed:focused" and r == role and name.startswith(start):
                return (name, description)
        return None
    found = wait_for(f"focus on the {role} {start!r}", got)
    heard.clear()
    return found


def selected_event(role, start):
    return any(kind in ("object:state-changed:selected", "object:state-changed:checked") and r == role
               and name.startswith(start) for kind, name, r, _ in heard)


def check_every_control_named_and_shown(where):
    for c in page():
        if not c.name:
            fail(f"{where}: a nameless {c.getRoleName()}")
        if "showing" not in states(c):
            fail(f"{where}: {c.name!r} is in the tree but not shown")


# The menu: its two buttons, the start button holding the focus.
wait_for("the menu", lambda: application() and find("push button", "Начать"), 30)
menu = page()
names = sorted((c.getRoleName(), c.name) for c in menu)
if names != [("push button", "Выход"), ("push button", "Начать")]:
    fail(f"the menu shows {names}")
wait_for("the focus on Начать", lambda: "focused" in states(find("push button", "Начать")))

# The quit question: two items, the focus and the selection on "Да", then "Нет".
heard.clear()
keys("Escape")
focused("list item", "Да")
question = find("list", "")
if question.name != "Выйти из игры?" or question.childCount != 2:
    fail(f"the quit question is {question.name!r} with {question.childCount} items")
yes, no = question.getChildAtIndex(0), question.getChildAtIndex(1)
if (yes.name, no.name) != ("Да", "Нет") or "selected" not in states(yes) or "selected" in states(no):
    fail(f"the quit question's items: {yes.name!r} {states(yes)}, {no.name!r} {states(no)}")
keys("Down")
focused("list item", "Нет")
if "selected" not in states(no):
    fail("Down did not select Нет")
press(no)
focused("push button", "Начать")
if find("list", ""):
    fail("the quit question stayed in the tree after Нет")

# The ticket, started by the screen reader's press.
press(find("push button", "Начать"))
verdicts = {}
picture_tasks = text_tasks = 0
for task in range(1, 11):
    # "Задание 10 из 10, последнее без ответа: ..." for the only one left.
    name, _ = focused("label", f"Задание {task} из 10")
    controls = page()
    check_every_control_named_and_shown(f"task {task}")
    if not find("push button", f"Вопрос {task}, текущий", controls):
        fail(f"task {task}: its question button does not say it is current")
    variants = [c for c in controls if c.getRoleName() == "radio button"]
    # A variant says its number once, its place and its words: "Вариант 2
    # из 4: <text>"; a picture variant what its picture shows ("Вариант 2
    # из 5: только направо").
    for v in variants:
        if not re.match(r"Вариант (\d) из (\d)(?:, на картинке|: (?!\1\. ).+)$", v.name):
            fail(f"task {task}: a variant named {v.name!r}")
    pictures = [c for c in variants if " из 5" in c.name] if len(variants) == 5 else []
    if pictures:
        picture_tasks += 1
        if len(pictures) != 5 or len(variants) != 5:
            fail(f"task {task}: picture variants {[v.name for v in variants]}")
        if any(c.name.endswith("на картинке") for c in pictures):
            fail(f"task {task}: the shipped ticket's picture variants do not say what they show")
    else:
        text_tasks += 1
        for v in variants:
            if ": " not in v.name:
                fail(f"task {task}: a variant without text in the tree: {v.name!r}")
    if not 2 <= len(variants) <= 5:
        fail(f"task {task}: {len(variants)} variants")
    choice = task % len(variants) + 1
    chosen = variants[choice - 1].name
    # Odd tasks by keys, even ones by the screen reader's actions.
    if task % 2:
        keys(str(choice))
    else:
        press(variants[choice - 1])
    focused("radio button", chosen)
    variant = find("radio button", chosen)
    if not {"checked", "selected", "focused"} <= states(variant):
        fail(f"task {task}: the chosen variant's states are {states(variant)}")
    if task % 2:
        keys("Return")
    else:
        press(find("push button", "Ответить"))
    _, said = focused("push button", "Дальше")
    if not (said.startswith("Правильно!") or said.startswith("Неправильно. Верный ответ: ")):
        fail(f"task {task}: Дальше tells {said!r}")
    verdicts[task] = said.startswith("Правильно!")
    verdict = "Правильно!" if verdicts[task] else "Неправильно. Верный ответ отмечен галочкой."
    controls = page()
    if not any(c.getRoleName() == "label" and c.name == verdict for c in controls):
        fail(f"task {task}: no label with the verdict among {[(c.getRoleName(), c.name) for c in controls]}")
    marked = [c for c in controls if c.getRoleName() == "radio button" and c.description == "верный ответ"]
    if len(marked) != 1:
        fail(f"task {task}: {len(marked)} variants say they are the right one")
    button = f"Вопрос {task}, отвечен {'верно' if verdicts[task] else 'неверно'}"
    if not find("push button", button, controls):
        fail(f"task {task}: no {button!r}")
    print(f"task {task}: {'pictures' if pictures else 'text'}, chose {choice}: {said}")
    if task % 2:
        keys("Return")
    else:
        press(find("push button", "Дальше"))

if not picture_tasks or not text_tasks:
    fail(f"the ticket had {text_tasks} text and {picture_tasks} picture tasks; both kinds are wanted")

# The results: a line for each task, the totals and the time in words.
_, summary = focused("push button", "Заново")
results = [c.name for c in page()]
for task, right in verdicts.items():
    start = f"Задание {task}: твой ответ "
    line = next((n for n in results if n.startswith(start)), None)
    if not line or not line.endswith("неверно" if not right else ", верно"):
        fail(f"the results tell task {task} as {line!r}")
for part in ("правильн", "Время: "):
    if part not in summary or not any(part in n for n in results):
        fail(f"the results do not tell {part!r}: {summary!r}")
print("results: " + summary)

keys("Return")
focused("list item", "Да")
question = find("list", "")
if question.name != "Начать заново?":
    fail(f"the results' question is named {question.name!r}")
keys("Down")
focused("list item", "Нет")
keys("Up")
focused("list item", "Да")
press(question.getChildAtIndex(0))
focused("push button", "Начать")

# And the quiz ends through the screen reader: Выход, then "Да".
press(find("push button", "Выход"))
focused("list item", "Да")
press(find("list", "Выйти из игры?").getChildAtIndex(0))
print("screen_reader: ok")
