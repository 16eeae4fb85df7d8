#!/usr/bin/env bash
# Drives the editor in a real X server (Xvfb) with real X input (xdotool): paints a stroke and a
# click, undoes and redoes them with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, checks the map view on
# screenshots and the files Ctrl+S saves, checks that in the level field Ctrl+Z and Ctrl+Y edit
# the field's text and leave the map alone, and that Ctrl+O there loads the level.
# Usage: undoKeysTest.sh path/to/morvane
set -euo pipefail

editor=$1
# shellcheck source=tests/editor/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xwininfo xdotool import convert
mkdir "$work/home/junk"
junk=$work/home/junk
start_xvfb
start_editor "$editor"

find_window
xwininfo -id "$window" >"$work/window"
left=$(awk '/Absolute upper-left X:/ {print $NF}' "$work/window")
top=$(awk '/Absolute upper-left Y:/ {print $NF}' "$work/window")
# With no window manager, the window gets the keyboard when asked for it.
xdotool windowfocus --sync "$window"
sleep 0.3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
at() { # x y in the window
    xdotool mousemove --sync $((left + $1)) $((top + $2))
}
# The map view's client area starts at (10, 10), the palette's at (42, 274); cells are 16 pixels.
cell() { # column row
    at $((10 + 16 * $1 + 8)) $((10 + 16 * $2 + 8))
}
keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.1
    done
}
# The map view as the screen shows it, into a file.
shoot() {
    sleep 0.3
    import -window root -crop "192x256+$((left + 10))+$((top + 10))" +repage "$work/$1.png"
}
same() {
    [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]
}
# Waits for a file to hold a line, as Save writes it.
expect_file() { # name line
    printf '%s\r\n' "$2" >"$work/expected"
    for _ in $(seq 30); do
        cmp -s "$junk/$1" "$work/expected" && return 0
        sleep 0.1
    done
    fail "$1 holds '$(cat -A "$junk/$1" 2>/dev/null)', not '$2'"
}
zeros() { # the runs of 16 zero cells, N times
    # shellcheck disable=SC2016 # a level's tokens begin with a literal $
    printf ',$F0%.0s' $(seq "$1")
}

at $((42 + 3 * 16 + 8)) 282 && xdotool click 1 # tile 3
# Qt takes pointer moves that wait together for one, as for a fast hand; on a busy machine it
# would paint fewer cells than the stroke passes, so each step waits to be handled.
cell 0 0 && xdotool mousedown 1
for column in 1 2 3; do
    sleep 0.2
    cell "$column" 0
done
sleep 0.2 && xdotool mouseup 1
cell 5 5 && xdotool click 1
cell 11 15 # the cursor square waits in a corner
shoot painted

keys ctrl+z ctrl+z
shoot undone
colours=$(convert "$work/undone.png" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort | xargs)
[[ $colours == "#FF0000 #FFFFFF" ]] || fail "after two undos the map view shows $colours"
keys ctrl+y ctrl+shift+z
shoot redone
same painted redone || fail "after redo the map view differs from the painted one"

# Cells (0, 0)..(3, 0) hold 3; then (5, 5), cell 65 of the map order, too.
stroke=",\$33$(zeros 47),\$B0,\$FF"
both=",\$33$(zeros 3),\$C0,\$03$(zeros 43),\$D0,\$FF"
keys ctrl+z ctrl+s
expect_file map0.z80 "$stroke"
keys ctrl+shift+z ctrl+s
expect_file map0.z80 "$both"

# In the level field the keys edit its text: "07", undone to "0", redone to "07", saved as 7.
at $((184 + 30)) $((304 + 12)) && xdotool click 1
keys End 7 ctrl+z ctrl+y ctrl+s
expect_file map7.z80 "$both"
keys ctrl+z
# Ctrl+O in the field loads level 0 again, from a file changed outside.
# shellcheck disable=SC2016 # a level's tokens begin with a literal $
printf ',$25,$FF\r\n' >"$junk/map0.z80"
keys ctrl+o ctrl+s
expect_file map0.z80 ",\$25$(zeros 47),\$C0,\$FF"
files=$(cd "$junk" && echo *)
[[ $files == "map0.z80 map7.z80" ]] || fail "the junk folder holds $files"
stop_editor
echo "PASS: undo, redo, Ctrl+S and Ctrl+O with real keys, in the map and in a text field"
