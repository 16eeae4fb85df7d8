#!/usr/bin/env bash
# Starts the editor in a real X server (Xvfb) with a home of its own, waits for its window,
# checks that it carries the program's icon, takes screenshots and checks what the window shows:
# an empty map, the palette of tiles 0..7 with the yellow marker on tile 0, and the white Clear
# button. Then closes the editor and checks that starting it wrote nothing.
# Usage: realWindowTest.sh path/to/morvane
set -euo pipefail
# shellcheck source=tests/editor/e2e/startScreen.sh
source "$(dirname "$0")/startScreen.sh"

editor=$1
# shellcheck source=tests/editor/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xwininfo xprop import convert
start_xvfb
start_editor "$editor"

viewable=
for _ in $(seq 200); do
    if ! kill -0 "$editor_pid" 2>/dev/null; then
        break
    fi
    if xwininfo -display "$display" -name Morvane 2>/dev/null >"$work/window" &&
        grep -q "Map State: IsViewable" "$work/window"; then
        viewable=yes
        break
    fi
    sleep 0.1
done
if [[ -z $viewable ]]; then
    echo "FAIL: no viewable window named Morvane" >&2
    cat "$work/editor.log" >&2
    exit 1
fi
left=$(awk '/Absolute upper-left X:/ {print $NF}' "$work/window")
top=$(awk '/Absolute upper-left Y:/ {print $NF}' "$work/window")
width=$(awk '/^ *Width:/ {print $NF}' "$work/window")
height=$(awk '/^ *Height:/ {print $NF}' "$work/window")
if [[ $width != 230 || $height != 363 ]]; then
    echo "FAIL: the window is $width x $height, not 230 x 363" >&2
    exit 1
fi

# The window carries the program's icon for title bars and task bars, in these sizes.
window_id=$(awk '/Window id:/ {print $4}' "$work/window")
icon_sizes=$(xprop -display "$display" -id "$window_id" _NET_WM_ICON |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | xargs)
if [[ $icon_sizes != "16x16 24x24 32x32 48x48 64x64" ]]; then
    echo "FAIL: the window's icon has the sizes '$icon_sizes'" >&2
    exit 1
fi

expect_start_screen "$display" "$left" "$top" "$work" realWindowTest-failure

stop_editor
if [[ -n $(ls -A "$work/home") ]]; then
    echo "FAIL: starting the editor wrote into its home:" >&2
    ls -lAR "$work/home" >&2
    exit 1
fi
echo "PASS: the window shows the empty map, the palette and its marker"
