#!/usr/bin/env python3
"""dorvela-tickets print: each shipped ticket becomes a worksheet whose text
(pdftotext, page by page) holds every question, its variants and its
numbered answer line, each task whole on one page, then the answer key with
every right answer and explanation, and "Страница N из M" on every page. The
tasks are read from the ticket itself (dorvela-tickets dump), whatever they
say. Wrong usage and a file that cannot be written fail, leaving no file.

    tickets_print.py TOOL APPFOLDER password=PASSWORD TICKET...

(an empty PASSWORD: the built-in one).
"""
import os
import re
import subprocess
import sys
import tempfile


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def flat(text):
    return re.sub(r"\s+", " ", text).strip()


PASSWORD = []


def tasks_of(tool, ticket):
    """The first ten tasks of the ticket as dump gives them: dicts of column -> value."""
    out = subprocess.run([tool, "dump", ticket] + PASSWORD, check=True, capture_output=True, text=True).stdout
    tasks = []
    for line in out.splitlines():
        if re.fullmatch(r"\[\d+\]", line):
            tasks.append({})
        elif " = " in line and tasks:
            column, value = line.split(" = ", 1)
            tasks[-1][column] = value
    return tasks[:10]


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    return [flat(subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), pdf, "-"], check=True,
                                capture_output=True, text=True).stdout) for p in range(1, count + 1)]


def check_ticket(tool, app, ticket, tmp):
    name = os.path.splitext(os.path.basename(ticket))[0]
    pdf = os.path.join(tmp, name + ".pdf")
    run = subprocess.run([tool, "print", ticket, "-o", pdf] + PASSWORD, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr.strip():
        fail(f"print {ticket}: status {run.returncode}: {run.stderr}")
    if "not found" in run.stdout:
        fail(f"print {ticket}: a picture is missing: {run.stdout}")
    pages = pages_of(pdf)
    tasks = tasks_of(tool, ticket)
    if len(tasks) != 10:
        fail(f"{ticket}: {len(tasks)} tasks dumped")
    for number, page in enumerate(pages, 1):
        if f"Страница {number} из {len(pages)}" not in page:
            fail(f"{name}: page {number} lacks its number: {page}")
    # Each task whole on one page, the key after the last of them.
    key_page = next((i for i, p in enumerate(pages) if "Ответы и пояснения" in p), None)
    if key_page is None:
        fail(f"{name}: no answer key: {pages}")
    last_task_page = 0
    for n, task in enumerate(tasks, 1):
        on = [i for i, p in enumerate(pages) if re.search(rf"Задание {n}(?!\d)", p)]
        if len(on) != 1:
            fail(f"{name}: task {n} is on pages {on}")
        page = pages[on[0]]
        last_task_page = on[0]
        wanted = [flat(task["QText"]), f"Ответ на задание {n}:"]
        if "VarGraph" not in task:
            wanted += [f"{v}) " + flat(task[f"VarText_{v}"]) for v in range(1, 6) if task.get(f"VarText_{v}")]
        for text in wanted:
            if text not in page:
                fail(f"{name}: task {n}: its page lacks \"{text}\": {page}")
    if key_page <= last_task_page:
        fail(f"{name}: the key begins on page {key_page + 1}, before the last task's end")
    key = " ".join(pages[key_page:])
    marks = "; ".join(f"{n}\u00a0—\u00a0{t['RightAnswer']}" for n, t in enumerate(tasks, 1))
    if flat(f"Ключ: {marks}.").replace("\u00a0", " ") not in key.replace("\u00a0", " "):
        fail(f"{name}: the key lacks the right answers {marks}: {key}")
    for n, task in enumerate(tasks, 1):
        answer = f"{n}. Ответ: {task['RightAnswer']}"
        if answer not in key:
            fail(f"{name}: the key lacks \"{answer}\": {key}")
        if task.get("Explanation") and flat(task["Explanation"]) not in key:
            fail(f"{name}: the key lacks the explanation of task {n}")
    return pdf


def main():
    tool, app, password, tickets = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    if password != "password=":
        PASSWORD.extend(["--password", password[len("password="):]])
    with tempfile.TemporaryDirectory() as tmp:
        os.environ["XDG_RUNTIME_DIR"] = os.path.join(tmp, "runtime")
        os.makedirs(os.environ["XDG_RUNTIME_DIR"], mode=0o700)
        for ticket in tickets:
            check_ticket(tool, app, os.path.join(app, ticket), tmp)
        ticket = os.path.join(app, tickets[0])
        # Wrong usage: no -o, or -o with another command.
        for args in (["print", ticket], ["dump", ticket, "-o", os.path.join(tmp, "x.pdf")]):
            run = subprocess.run([tool] + args, capture_output=True, text=True)
            if run.returncode != 2:
                fail(f"{args}: status {run.returncode}, not 2: {run.stderr}")
        # A file that cannot be written, and a ticket that cannot be read.
        for args, what in ((["print", ticket, "-o", os.path.join(tmp, "no", "such", "x.pdf")] + PASSWORD, "unwritable"),
                           (["print", ticket, "-o", os.path.join(tmp, "bad.pdf"), "--password", "wrong"],
                            "wrong password")):
            run = subprocess.run([tool] + args, capture_output=True, text=True)
            if run.returncode != 1 or not run.stderr.strip():
                fail(f"{what}: status {run.returncode}, not 1 with a reason: {run.stderr}")
        if os.path.exists(os.path.join(tmp, "bad.pdf")):
            fail("a ticket that cannot be read left a PDF")


main()
