"""Drives the editor's real window with X input (xdotool) and reads it back as a screen reader
does (AT-SPI): the accessible names, the mouse wheel over the map and the scroll bar, Ctrl+A in
the fields, and the keyboard focus after a message box and after the window is unmapped and
mapped again (what iconifying and restoring does to it). Prints each step and its result; any
difference from the expected value fails. Usage: realInputTest.py X11_WINDOW_ID"""
import subprocess
import sys
import time

import pyatspi

window = sys.argv[1]
failures = []


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def geometry():
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True,
                         capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


pointer = None


def at(x, y):
    # --sync waits for the pointer to move, and so forever when it is there already.
    global pointer
    left, top = geometry()
    if pointer != (left + x, top + y):
        pointer = (left + x, top + y)
        xdo("mousemove", "--sync", str(left + x), str(top + y))


def wait_for(condition, seconds=3.0):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "morvane":
            return app
    return None


def frame():
    app = application()
    if app is None:
        return None
    for child in app:
        if child is not None and child.getRoleName() == "frame" and child.name == "Morvane":
            return child
    return None


def control(name):
    for child in descendants(frame()):
        if child.name == name:
            return child
    raise LookupError(name)


def expect(what, got, want):
    print(f"{what}: {got}")
    if got != want:
        failures.append(f"{what}: {got!r} instead of {want!r}")


def message_boxes():
    return [c for c in application() if c is not None and c.getRoleName() in ("dialog", "alert")
            and c.getState().contains(pyatspi.STATE_SHOWING)]


def focused(name):
    return control(name).getState().contains(pyatspi.STATE_FOCUSED)


def field_text(name):
    text = control(name).queryText()
    return text.getText(0, text.characterCount)


if not wait_for(lambda: frame() is not None, 15):
    print("FAIL: no accessible window named Morvane", file=sys.stderr)
    sys.exit(1)

# Every control a user reaches is named; the window is one, not a filler.
named = [(frame().getRoleName(), frame().name)]
named += [(c.getRoleName(), c.name) for c in descendants(frame()) if c.name]
expect("accessible names", named, [
    ("frame", "Morvane"), ("frame", "Map"), ("scroll bar", "Scroll map"),
    ("push button", "Clear"), ("frame", "Palette"), ("label", "lblcoords"),
    ("push button", "Load"), ("push button", "Save"), ("text", "Level"), ("text", "Folder"),
])

# The wheel: buttons 4 (up) and 5 (down), one notch a click; the value and the map's place
# after each. The map's top on the screen is the frame's client top (10) less the value.
bar = control("Scroll map")
_, window_top = geometry()
steps = [("map", 5, 96), ("map", 5, 192), ("map", 5, 288), ("map", 4, 192),
         ("scroll bar", 5, 288), ("scroll bar", 5, 384), ("scroll bar", 5, 480),
         ("scroll bar", 5, 576), ("scroll bar", 5, 672), ("scroll bar", 5, 768),
         ("scroll bar", 5, 768), ("scroll bar", 4, 672), ("map", 4, 576)]
for where, button, want in steps:
    at(*((100, 100) if where == "map" else (212, 140)))
    xdo("click", str(button))
    wait_for(lambda: bar.queryValue().currentValue == want, 2)
    direction = "down" if button == 5 else "up"
    expect(f"wheel {direction} over the {where}: value", int(bar.queryValue().currentValue), want)
    map_top = control("Map").queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    expect(f"wheel {direction} over the {where}: map top", map_top - window_top, 10 - want)

# Ctrl+A selects the whole field, so what is typed next replaces it.
for name, x, y, typed in [("Level", 204, 316, "x"), ("Folder", 100, 345, "y")]:
    at(x, y)
    xdo("click", "1")
    wait_for(lambda: focused(name))
    xdo("key", "ctrl+a")
    xdo("type", typed)
    wait_for(lambda: field_text(name) == typed, 2)
    expect(f"Ctrl+A then {typed!r} in {name}", field_text(name), typed)

def box_answered(asks, key, keeper):
    """Checks that a message box opens, answers it with the key, and checks that the keeper
    has the keyboard again."""
    expect(asks, wait_for(lambda: len(message_boxes()) == 1), True)
    xdo("key", key)
    wait_for(lambda: not message_boxes())
    expect(f"answered with {key}, {keeper} has the keyboard", wait_for(lambda: focused(keeper)),
           True)


# After the Clear question the Clear button has the keyboard again: Space asks once more.
at(12, 278)
xdo("click", "1")
box_answered("Clear asks", "Return", "Clear")
xdo("key", "space")
box_answered("Space on Clear asks again", "Escape", "Clear")

# After an error message the button that led to it has the keyboard again (the level is "x").
at(48, 316)
xdo("click", "1")
box_answered("Load with level 'x' shows an error", "Return", "Load")

# Unmapped and mapped again, the window gives the keyboard back to the folder field.
at(100, 345)
xdo("click", "1")
wait_for(lambda: focused("Folder"))
xdo("windowunmap", "--sync", window)
xdo("windowmap", "--sync", window)
xdo("windowfocus", "--sync", window)
expect("mapped again, Folder has the keyboard", wait_for(lambda: focused("Folder")), True)
xdo("type", "z")
wait_for(lambda: field_text("Folder") == "yz", 2)
expect("typing goes to Folder", field_text("Folder"), "yz")

if failures:
    print("FAIL:", *failures, sep="\n  ", file=sys.stderr)
    sys.exit(1)
print("PASS: names, wheel notches, Ctrl+A and the focus after a box and a remap")
