#!/usr/bin/env bash
# Starts morvane.exe under Wine on an X display and drives it with real X input (xdotool): picks
# tile 3 on the palette, clicks one cell, drags across two more and out to the left of the map,
# presses Save, then checks the saved file's bytes and a screenshot of the map view (and, first,
# the window at start as the Linux build's real-window test checks it); then undoes and redoes
# the drag with the keys and saves with Ctrl+S. Then the habits a user brings: the Clear question
# answered with the keyboard, and Space asking again from the button that has the keyboard back;
# the wheel scrolling the map before cells are painted; Ctrl+A replacing the level; the level
# field keeping the keyboard through minimize and restore, and Load keeping it through an error
# message; and checks the files saved under the new levels.
# Usage: realWindowTest.sh WINE_RUNNER MORVANE_EXE C_DRIVE
#   WINE_RUNNER runs its arguments under Wine with the display and prefix to use;
#   C_DRIVE is the prefix's drive_c folder, where C:\junk\ lives.
set -euo pipefail
# shellcheck source=tests/editor/e2e/startScreen.sh
source "$(dirname "$0")/../../e2e/startScreen.sh"
runner=$1
program=$2
# shellcheck source=tests/editor/win32/e2e/wineWindow.sh
source "$(dirname "$0")/wineWindow.sh"
begin_session "$3"
start_window "$runner" "$program" 230 363

# At start, as on Linux: the empty map, the palette with its marker, and the Clear button's face.
expect_start_screen "$DISPLAY" "$left" "$top" "$work" win32RealWindowTest-start-failure

at() { # x y in the client area of the window
    xdotool mousemove --sync $((left + $1)) $((top + $2))
}

# Real keys after the painting: Ctrl+Z takes back the drag and Ctrl+S saves what is shown, Ctrl+Y
# makes the drag again; in the level field Ctrl+Z undoes the typing there, not the map.
undo_keys_test() { # the line saved after the painting
    local key
    keys() {
        for key in "$@"; do
            xdotool key --clearmodifiers "$key"
            sleep 0.2
        done
    }
    saved() {
        printf '%s\r\n' "$1" >"$work/expected.z80"
        for _ in $(seq 30); do
            cmp -s "$junk/map0.z80" "$work/expected.z80" && return 0
            sleep 0.1
        done
        echo "FAIL: after $2 the saved file is not the expected line" >&2
        echo "expected: $1" >&2
        echo "saved:    $(cat -A "$junk/map0.z80" 2>/dev/null)" >&2
        exit 1
    }
    keys ctrl+z ctrl+s
    # shellcheck disable=SC2016 # a level's tokens begin with a literal $
    saved ",\$03$(printf ',$F0%.0s' $(seq 47)),\$E0,\$FF" "Ctrl+Z"
    keys ctrl+y ctrl+s
    saved "$1" "Ctrl+Y"
    rm "$junk/map0.z80"
    at $((184 + 30)) $((304 + 12)) && xdotool click 1
    keys End 7 ctrl+z ctrl+s
    saved "$1" "Ctrl+Z in the level field"
    if [[ $(ls "$junk") != map0.z80 ]]; then
        echo "FAIL: Ctrl+Z in the level field did not undo the typing: $(cd "$junk" && echo *)" >&2
        exit 1
    fi
}
# The map's client area starts at (10, 10), the palette's at (42, 274); cells are 16 pixels.
at $((42 + 3 * 16 + 8)) 282 && xdotool click 1               # tile 3
at $((10 + 8)) $((10 + 8)) && xdotool click 1                # cell (0, 0)
at $((10 + 16 + 8)) $((10 + 3 * 16 + 8)) && xdotool mousedown 1 # cell (1, 3)
at $((10 + 4 * 16 + 8)) $((10 + 3 * 16 + 8))                  # cell (4, 3)
at $((10 - 5)) $((10 + 3 * 16 + 8))                           # 5 pixels left of the map: column 0
xdotool mouseup 1
at $((96 + 40)) $((304 + 12)) && xdotool click 1             # Save

# shellcheck disable=SC2016 # a level's tokens begin with a literal $
expected=',$03,$F0,$F0,$20,$13,$10,$03,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$60,$FF'
expect_saved "$expected"

# The map view: tile 3 in cells (0, 0), (0, 3), (1, 3) and (4, 3), white elsewhere, and no
# cursor square, which went out of sight with the pointer to the left of the map.
wrong_pixels() { # screenshot
    convert "$1" -crop "192x256+$((left + 10))+$((top + 10))" +repage -depth 8 txt:- |
    awk '
    BEGIN {
        split("81 FF FF 81 81 FF FF 81", rows)
        painted["0,0"] = painted["0,3"] = painted["1,3"] = painted["4,3"] = 1
    }
    function hexValue(text,    i, v) {
        v = 0
        for (i = 1; i <= length(text); i++) v = v * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1
        return v
    }
    /^#/ { next }
    {
        split($1, p, /[,:]/); x = p[1] + 0; y = p[2] + 0
        want = "#FFFFFF"
        if ((int(x / 16) "," int(y / 16)) in painted) {
            bits = hexValue(rows[int((y % 16) / 2) + 1])
            if (int(bits / 2 ^ (7 - int((x % 16) / 2))) % 2) want = "#000000"
        }
        for (i = 2; i <= NF; i++) if ($i ~ /^#/) got = $i
        checked++
        if (got != want && wrong++ < 10) print "pixel " x "," y ": " got " instead of " want
    }
    END { if (checked != 192 * 256) print "checked " checked " pixels"; exit wrong > 0 || checked != 192 * 256 }
    '
}
# The screen may catch up with the last moves a moment after the save.
for _ in $(seq 25); do
    import -window root "$work/shot.ppm"
    wrong_pixels "$work/shot.ppm" >"$work/wrong" && break
    sleep 0.2
done
if [[ -s $work/wrong ]]; then
    echo "FAIL: the map view does not show the painted cells:" >&2
    cat "$work/wrong" >&2
    cp "$work/shot.ppm" "$PWD/win32RealWindowTest-failure.ppm"
    exit 1
fi
undo_keys_test "$expected"

# Waits until a window of that name is there (or, with "gone", is not).
box() { # title [gone]
    for _ in $(seq 50); do
        if xdotool search --name "^$1\$" >/dev/null 2>&1; then
            [[ -z ${2:-} ]] && return 0
        elif [[ -n ${2:-} ]]; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the window '$1' is ${2:-not there}" >&2
    exit 1
}
at 12 278 && xdotool click 1 # Clear
box 'Warning!'
xdotool key Return # Yes, the default: the map is empty again
box 'Warning!' gone
xdotool key space # the Clear button has the keyboard again: it asks once more
box 'Warning!'
xdotool key n # No
box 'Warning!' gone

# Three notches down over the map scroll it 288 pixels (18 rows), one up over the scroll bar
# brings it back 96 (6 rows); the view's top-left cell is row 18, then row 12.
at 100 100 && xdotool click 5 && xdotool click 5 && xdotool click 5
sleep 0.3
at $((10 + 8)) $((10 + 8)) && xdotool click 1 # cell (0, 18)
at 212 140 && xdotool click 4
sleep 0.3
at $((10 + 16 + 8)) $((10 + 8)) && xdotool click 1 # cell (1, 12)

# Ctrl+A selects the level field's "01", so "5" replaces it (else it would be level 15 or 501).
at 204 316 && xdotool click 1
xdotool key End && xdotool type 1
xdotool key ctrl+a && xdotool type 5
at $((96 + 40)) $((304 + 12)) && xdotool click 1 # Save
# shellcheck disable=SC2016 # a level's tokens begin with a literal $
expected=',$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$00,$03,$F0,$F0,$F0,$F0,$50,$03,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$60,$FF'
expect_saved "$expected" map5.z80 "level 5 is not the cells painted after the wheel"
# Minimized from the system menu (Alt+Space, N) and restored by a double click on what is left of
# it, the window gives the keyboard back to the level field: "7" then makes level 57.
at 204 316 && xdotool click 1
xdotool key End
xdotool key alt+space && sleep 0.3 && xdotool key n
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((WIDTH < 230)) && break
    sleep 0.1
done
if ((WIDTH >= 230)); then
    echo "FAIL: the window was not minimized" >&2
    exit 1
fi
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((WIDTH > 230)) && break
    sleep 0.1
done
left=$((X + border))
top=$((Y + HEIGHT - 363 - border))
sleep 0.3
xdotool type 7
at $((96 + 40)) $((304 + 12)) && xdotool click 1 # Save
expect_saved "$expected" map57.z80 "after minimize and restore, typing did not reach the level field"

# A level that is no number: Load shows an error, titled "Morvane" as the window is. Once it is
# answered with Enter, Space presses Load again, which has the keyboard back.
windows_named() { # title count: waits until that many windows have the title
    for _ in $(seq 50); do
        (($(xdotool search --name "^$1\$" 2>/dev/null | wc -l) == $2)) && return 0
        sleep 0.1
    done
    echo "FAIL: not $2 windows named '$1'" >&2
    exit 1
}
at 204 316 && xdotool click 1
xdotool key ctrl+a && xdotool type x
at 48 316 && xdotool click 1 # Load
windows_named Morvane 2
xdotool key Return
windows_named Morvane 1
xdotool key space
windows_named Morvane 2
xdotool key Return
windows_named Morvane 1

echo "PASS: painted with real input, saved the expected line, and the map shows it; the" \
    "keyboard came back after the question, an error and a minimize, the wheel scrolled by" \
    "notches, Ctrl+A selected, and the undo keys took back and made again the drag"
