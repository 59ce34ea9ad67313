#!/usr/bin/python3
"""What a screen reader gets from the running program, over AT-SPI.

Opens the calculator's windows as a user would (the keys "M", "A" and "?",
the options button), dumps each window's accessible tree and checks the rows
of ROWS. A row marked FAILS_TODAY is a known gap: it may fail; once it passes
its mark must go, so a fixed row that still carries it fails the run.
Usage: accessibility_client.py DUMP_FILE   (exit 0 when every row is as marked)
"""
import datetime
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CALCULATOR = " Morvane y Zevuvavidivaz 1.2"
MONTHLY = " Calendario Mensual"
ANNUAL = " Calendario  Anual"
OPTIONS = "Acerca de Morvane"
HELP = " Función de las Teclas"

FAILS_TODAY = "fails today"
PASSES = ""

# Roles that say nothing to a listener: a control shown as one of these has no role.
NO_ROLE = {"filler", "unknown", "invalid", "redundant object", "panel"}
# Objects a user meets one by one; every one of them needs a name.
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "slider",
                 "text", "combo box", "link", "image", "animation", "spin button"}

# (mark, window, control, where, check): "where" is the control's top-left
# corner in its window's client area, or None for the window itself.
ROWS = [
    (PASSES, CALCULATOR, "the window", None, "frame"),
    (PASSES, CALCULATOR, "resultLabel", (14, 14), "named"),
    (PASSES, CALCULATOR, "Raiz", (254, 178), "named"),
    (PASSES, CALCULATOR, "Precision", (413, 80), "named"),
    (PASSES, CALCULATOR, "BEuro", (412, 208), "named"),
    (PASSES, CALCULATOR, "BPeseta", (412, 249), "named"),
    (PASSES, CALCULATOR, "ValEuro", (8, 312), "named"),
    (PASSES, CALCULATOR, "Label2", (116, 311), "named"),
    (PASSES, CALCULATOR, "ComEuro", (139, 312), "named"),
    (PASSES, CALCULATOR, "RxClock1", (6, 364), "clock"),
    (PASSES, CALCULATOR, "SpeedButton2", (204, 369), "named"),
    (PASSES, CALCULATOR, "SpeedButton1", (241, 369), "named"),
    (PASSES, CALCULATOR, "Image1", (297, 375), "named"),
    (PASSES, CALCULATOR, "dia", (47, 400), "today"),
    (PASSES, CALCULATOR, "Label1", (157, 419), "named"),
    (PASSES, CALCULATOR, "ASLink1", (155, 437), "link"),
    (PASSES, CALCULATOR, "DiaSemana", (4, 463), "named"),
    (PASSES, CALCULATOR, "ano", (182, 466), "named"),
    (PASSES, CALCULATOR, "mes", (7, 505), "named"),
    (PASSES, CALCULATOR, "every control", None, "all named"),
    (PASSES, CALCULATOR, "SpeedButton1", (241, 369), "tab reaches"),
    (PASSES, CALCULATOR, "Image1", (297, 375), "tab reaches"),
    (PASSES, CALCULATOR, "Image1", (297, 375), "enter opens picture dialog"),
    (PASSES, CALCULATOR, "SpeedButton1", (241, 369), "space opens options"),
    (PASSES, CALCULATOR, "ASLink1", (155, 437), "tab reaches"),
    (PASSES, CALCULATOR, "ValEuro", (8, 312), "spanish menu"),

    (PASSES, MONTHLY, "the window", None, "frame"),
    (PASSES, MONTHLY, "Back", (8, 12), "named"),
    (PASSES, MONTHLY, "Rback", (64, 12), "named"),
    (PASSES, MONTHLY, "mes", (145, 6), "month"),
    (PASSES, MONTHLY, "ano", (425, 7), "year"),
    (PASSES, MONTHLY, "RAdvance", (548, 12), "named"),
    (PASSES, MONTHLY, "Advance", (629, 12), "named"),
    (PASSES, MONTHLY, "Calendario", (7, 62), "day cells"),
    (PASSES, MONTHLY, "Calendario", (7, 62), "day headers"),
    (PASSES, MONTHLY, "Calendario", (7, 62), "today focused"),
    (PASSES, MONTHLY, "every control", None, "all named"),

    (PASSES, ANNUAL, "the window", None, "frame"),
    (PASSES, ANNUAL, "Back", (12, 6), "named"),
    (PASSES, ANNUAL, "Rback", (60, 6), "named"),
    (PASSES, ANNUAL, "Ano", (290, 7), "year"),
    (PASSES, ANNUAL, "RAdvance", (557, 6), "named"),
    (PASSES, ANNUAL, "advance", (634, 6), "named"),
    (PASSES, ANNUAL, "Calendario", (11, 50), "focused date"),
    (PASSES, ANNUAL, "Calendario", (11, 50), "arrows move the date"),
    (PASSES, ANNUAL, "every control", None, "all named"),

    (PASSES, OPTIONS, "the window", None, "dialog"),
    (PASSES, OPTIONS, "Check24h", (41, 156), "named"),
    (PASSES, OPTIONS, "Checkseg", (311, 156), "named"),
    (PASSES, OPTIONS, "ASLink2", (22, 231), "link"),
    (PASSES, OPTIONS, "ASLink3", (22, 327), "link"),
    (PASSES, OPTIONS, "ASLink4", (22, 369), "link"),
    (PASSES, OPTIONS, "ASLink2", (22, 231), "tab reaches"),
    (PASSES, OPTIONS, "OKButton", (198, 511), "named"),
    (PASSES, OPTIONS, "every control", None, "all named"),

    (PASSES, HELP, "the window", None, "dialog"),
    (PASSES, HELP, "Label1", (21, 30), "named"),
    (PASSES, HELP, "Image1", (354, 27), "named"),
    (PASSES, HELP, "Label2", (409, 78), "named"),
    (PASSES, HELP, "Button1", (260, 342), "named"),
    (PASSES, HELP, "every control", None, "all named"),
]

TODAY = datetime.date.today()


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def descendants(obj):
    for child in children(obj):
        if child is not None:
            yield child
            yield from descendants(child)


def extents(obj):
    try:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height
    except NotImplementedError:
        return None


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def has_state(obj, state):
    return obj.getState().contains(state)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "Vumo":
            return app
    return None


def wait_for(find, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.1)


def window(title):
    def find():
        app = application()
        if app is None:
            return None
        return next((w for w in children(app) if w is not None and w.name == title and showing(w)), None)
    return wait_for(find)


def control_at(win, where):
    """The showing object whose top-left corner is nearest the design's, deepest on a tie."""
    wx, wy, _, _ = extents(win)
    best, best_distance = None, 4
    for depth_first in descendants(win):
        box = extents(depth_first)
        if box is None or not showing(depth_first):
            continue
        distance = abs(box[0] - wx - where[0]) + abs(box[1] - wy - where[1])
        if distance <= best_distance:
            best, best_distance = depth_first, distance
    return best


def describe(obj):
    states = [s for s, on in (("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED))
              if has_state(obj, on)]
    return f"{obj.getRoleName()} name={obj.name!r} description={obj.description!r} {' '.join(states)}".rstrip()


def dump(win, out, depth=0):
    box = extents(win)
    out.write("  " * depth + describe(win) + (f" at {box}" if box else "") + "\n")
    for child in children(win):
        if child is not None and child.getRoleName() != "list item":
            dump(child, out, depth + 1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def focus_window(title):
    xdotool("search", "--onlyvisible", "--name", f"^{title}$", "windowactivate", "--sync")
    xdotool("search", "--onlyvisible", "--name", f"^{title}$", "windowfocus", "--sync")
    time.sleep(0.3)


def focus_calculator():
    focus_window(CALCULATOR)


# --- the checks: each returns None when it holds, or what was found ----------

def named(obj):
    if obj.getRoleName() in NO_ROLE:
        return f"no role: {describe(obj)}"
    if not obj.name.strip():
        return f"no name: {describe(obj)}"
    return None


def check_frame(win, _):
    return None if win.getRoleName() in ("frame", "window") and win.name.strip() else describe(win)


def check_dialog(win, _):
    return None if win.getRoleName() == "dialog" and win.name.strip() else describe(win)


def check_named(_, obj):
    return named(obj)


def check_clock(_, obj):
    return None if re.search(r"\d{1,2}:\d{2}", obj.name) and named(obj) is None else describe(obj)


def check_today(_, obj):
    return None if obj.name.strip() == str(TODAY.day) and named(obj) is None else describe(obj)


def check_month(_, obj):
    # Opened from the calculator on today's month: the label reads its name.
    return None if named(obj) is None and not obj.name.strip().isdigit() else describe(obj)


def check_year(_, obj):
    return None if str(TODAY.year) in obj.name and named(obj) is None else describe(obj)


def check_link(_, obj):
    if obj.getRoleName() != "link" or not has_state(obj, pyatspi.STATE_FOCUSABLE) or not obj.name.strip():
        return describe(obj)
    return None


def check_day_cells(_, obj):
    try:
        table = obj.queryTable()
    except NotImplementedError:
        return f"no table: {describe(obj)}"
    names = {table.getAccessibleAt(r, c).name for r in range(table.nRows) for c in range(table.nColumns)}
    missing = [d for d in ("1", "15", "28") if not any(re.search(rf"\b{d}\b", n) for n in names)]
    return f"day cells missing {missing}: {describe(obj)}" if missing else None


def check_day_headers(_, obj):
    table = obj.queryTable()
    headers = [table.getColumnHeader(c) for c in range(table.nColumns)]
    names = [h.name if h is not None else "" for h in headers]
    # The week starts on Monday.
    if len(set(names)) == 7 and names[0].startswith("lun") and names[6].startswith("dom"):
        return None
    return f"column headers {names}"


def check_today_focused(win, obj):
    focus_window(win.name)
    table = obj.queryTable()
    cells = [table.getAccessibleAt(r, c) for r in range(table.nRows) for c in range(table.nColumns)]
    selected = [c for c in cells if has_state(c, pyatspi.STATE_SELECTED)]
    if [c.name for c in selected] != [str(TODAY.day)] or not has_state(selected[0], pyatspi.STATE_FOCUSED):
        return "selected cells: " + ", ".join(describe(c) for c in selected)
    return None


def focused_date_name(win, obj):
    return next((c.name for c in [obj, *descendants(obj)]
                 if has_state(c, pyatspi.STATE_FOCUSED) and str(TODAY.year) in c.name), None)


def check_focused_date(win, obj):
    focus_window(win.name)
    for candidate in [obj, *descendants(obj)]:
        if has_state(candidate, pyatspi.STATE_FOCUSED) and str(TODAY.year) in candidate.name:
            return None
    return f"no focused object naming a date of {TODAY.year}: {describe(obj)}"


def check_arrows_move_date(win, obj):
    """Left (Right on 1 January) moves the date under the focus a day; the
    other arrow brings it back."""
    focus_window(win.name)
    before = focused_date_name(win, obj)
    there, back = ("Right", "Left") if (TODAY.month, TODAY.day) == (1, 1) else ("Left", "Right")
    xdotool("key", there)
    time.sleep(0.2)
    moved = focused_date_name(win, obj)
    xdotool("key", back)
    time.sleep(0.2)
    if before is None or moved is None or moved == before or focused_date_name(win, obj) != before:
        return f"before {before!r}, after {there} {moved!r}: {describe(obj)}"
    return None


def check_all_named(win, _):
    missing = [describe(o) for o in descendants(win)
               if showing(o) and (o.getRoleName() in CONTROL_ROLES or
                                  (o.getRoleName() == "filler" and o.childCount == 0 and o.description))
               and named(o) is not None]
    return "; ".join(missing) if missing else None


def focused_in(win):
    return next((o for o in descendants(win) if has_state(o, pyatspi.STATE_FOCUSED)), None)


def check_tab_reaches(win, obj):
    focus_window(win.name)
    seen = []
    for _ in range(40):
        xdotool("key", "Tab")
        time.sleep(0.05)
        focused = focused_in(win)
        if focused is not None and extents(focused) == extents(obj):
            return None
        seen.append(focused.name if focused is not None else "(none)")
    return "Tab goes through " + ", ".join(repr(s) for s in dict.fromkeys(seen))


def tab_to(win, obj):
    focus_window(win.name)
    for _ in range(40):
        focused = focused_in(win)
        if focused is not None and extents(focused) == extents(obj):
            return True
        xdotool("key", "Tab")
        time.sleep(0.05)
    return False


def opens_by_key(key, title):
    """Tab to the control, press key: a window called title opens (Escape closes it)."""
    def check(win, obj):
        if not tab_to(win, obj):
            return "Tab does not reach it"
        before = sum(1 for w in children(application()) if w is not None and w.name == title and showing(w))
        xdotool("key", key)
        opened = wait_for(lambda: True if sum(1 for w in children(application()) if w is not None
                                              and w.name == title and showing(w)) > before else None, 5)
        xdotool("key", "Escape")
        time.sleep(0.3)
        return None if opened else f"{key} opened no window {title!r}"
    return check


def focus_events(seconds, *keys):
    """What took the focus while KEYS were pressed, then SECONDS more: for
    each object its role, its name and the names of its siblings, read at
    once (a menu's items are gone when it closes).

    Popup menus are no children of the application on the bus: a screen
    reader meets them, as this does, through the focus moving into them."""
    focused = []

    def on_focus(event):
        if event.detail1:
            source = event.source
            siblings = [c.name for c in children(source.parent)] if source.parent else []
            focused.append((source.getRoleName(), source.name, siblings))
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    for key in keys:
        xdotool(*key)
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    return focused


SPANISH_EDIT_MENU = ("Deshacer", "Seleccionar todo")


def check_spanish_menu(_, obj):
    """The field's context menu, opened with the mouse and entered with Down."""
    x, y, w, h = extents(obj)
    focus_calculator()
    focused = focus_events(2, ("mousemove", str(x + w // 2), str(y + h // 2), "click", "3"),
                           ("sleep", "0.5"), ("key", "Down"))
    xdotool("key", "Escape")
    items = [siblings or [name] for role, name, siblings in focused if role == "menu item"]
    if not items:
        return "no menu item took the focus: " + ", ".join(f"{r} {n!r}" for r, n, _ in focused)
    texts = [name.split("\t")[0] for name in items[-1]]
    return None if any(t in SPANISH_EDIT_MENU for t in texts) else f"context menu items: {texts}"


CHECKS = {
    "frame": check_frame, "dialog": check_dialog, "named": check_named, "clock": check_clock,
    "today": check_today, "month": check_month, "year": check_year, "link": check_link,
    "day cells": check_day_cells, "focused date": check_focused_date, "all named": check_all_named,
    "tab reaches": check_tab_reaches, "spanish menu": check_spanish_menu,
    "enter opens picture dialog": opens_by_key("Return", "Abrir"),
    "space opens options": opens_by_key("space", OPTIONS),
    "day headers": check_day_headers, "today focused": check_today_focused,
    "arrows move the date": check_arrows_move_date,
}


def open_windows():
    """The calendars and the key help by their keys, the options dialog by its button."""
    for key in ("M", "A", "?"):
        focus_calculator()
        xdotool("type", key)
        time.sleep(0.3)
    calculator = window(CALCULATOR)
    button = control_at(calculator, (241, 369))
    if button is not None:
        button.queryAction().doAction(0)


def main():
    dump_path = sys.argv[1]
    calculator = window(CALCULATOR)
    if calculator is None:
        print("FAIL: the calculator is not on the accessibility bus")
        return 1
    failures = 0
    with open(dump_path, "w", encoding="utf-8") as out:
        opened = False
        for title in (CALCULATOR, MONTHLY, ANNUAL, OPTIONS, HELP):
            rows = [r for r in ROWS if r[1] == title]
            if title != CALCULATOR and not opened:
                open_windows()
                opened = True
            win = window(title)
            out.write(f"== {title!r}\n")
            if win is not None:
                dump(win, out)
            for mark, _, control, where, check in rows:
                if win is None:
                    problem = "the window did not open"
                else:
                    obj = win if where is None else control_at(win, where)
                    problem = "nothing there" if obj is None else CHECKS[check](win, obj)
                label = f"{title.strip()}: {control}: {check}"
                if problem is None and mark:
                    print(f"FIXED (remove its mark): {label}")
                    failures += 1
                elif problem is None:
                    print(f"ok: {label}")
                elif mark:
                    print(f"fails today: {label}: {problem}")
                else:
                    print(f"FAIL: {label}: {problem}")
                    failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
