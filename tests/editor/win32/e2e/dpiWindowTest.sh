#!/usr/bin/env bash
# Starts morvane.exe under Wine at 144 DPI (150 %) and drives it with real X input (xdotool) at
# the scaled places: picks tile 3 on the palette, clicks the last pixel of cell (4, 2) and the
# first of cell (5, 2), drags from there out to the left of the map, presses Save, then checks the
# saved file's bytes and a screenshot of the map view, where each pixel of a tile's pattern (2 x 2
# pixels of the tile sheet) must be a solid block of 3 x 3 screen pixels.
# Usage: dpiWindowTest.sh WINE_RUNNER MORVANE_EXE C_DRIVE   (as realWindowTest.sh)
set -euo pipefail
runner=$1
program=$2
drive_c=$3

junk=$drive_c/junk
rm -rf "$junk"
mkdir "$junk"
chmod 777 "$junk"
work=$(mktemp -d)
pid=
set_dpi() {
    "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1
}
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    set_dpi 96
    rm -rf "$work" "$junk"
}
trap cleanup EXIT
set_dpi 144

"$runner" "$program" >"$work/program.log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Morvane$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
if [[ -z $window ]]; then
    echo "FAIL: no window named Morvane" >&2
    cat "$work/program.log" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area is 230 x 363 at 150 %: 345 x 545, inside a fixed border and below the caption.
border=$(((WIDTH - 345) / 2))
if ((border < 0 || border > 8)); then
    echo "FAIL: the window is $WIDTH pixels wide, not 345 and a border" >&2
    exit 1
fi
left=$((X + border))
top=$((Y + HEIGHT - 545 - border))
sleep 0.5

at() { # x y in the client area of the window
    xdotool mousemove --sync $((left + $1)) $((top + $2))
}
# At 150 % the map's client area starts at (14, 14), the palette's at (62, 410), the Save button
# at (144, 456); cells are 24 pixels.
at $((62 + 3 * 24 + 12)) 422 && xdotool click 1                 # tile 3
at $((14 + 4 * 24 + 23)) $((14 + 2 * 24 + 12)) && xdotool click 1 # last pixel of cell (4, 2)
at $((14 + 5 * 24)) $((14 + 2 * 24 + 12)) && xdotool mousedown 1  # first pixel of cell (5, 2)
at $((14 - 10)) $((14 + 2 * 24 + 12))                            # 10 pixels left: column 0
xdotool mouseup 1
at $((144 + 61)) $((456 + 19)) && xdotool click 1               # Save

# Tile 3 in cells (0, 2), (4, 2) and (5, 2), map positions 24, 28 and 29.
expected=',$F0,$70,$03,$20,$13'$(printf ',$F0%.0s' $(seq 46))',$10,$FF'
for _ in $(seq 50); do
    [[ -s $junk/map0.z80 ]] && break
    sleep 0.1
done
printf '%s\r\n' "$expected" >"$work/expected.z80"
if ! cmp -s "$junk/map0.z80" "$work/expected.z80"; then
    echo "FAIL: the saved file is not the expected line" >&2
    echo "expected: $expected" >&2
    echo "saved:    $(cat -A "$junk/map0.z80" 2>/dev/null)" >&2
    exit 1
fi

# What the view must show: white, and tile 3 of the tile sheet in the three cells, each of its
# 8 x 8 pattern pixels a block of 3 x 3.
sheet=$(dirname "$0")/../../../../editor/resources/tiles.bmp
convert "$sheet" -crop 16x16+48+0 +repage -sample 8x8 -sample 24x24 "$work/tile.png"
convert -size 288x384 xc:white -type TrueColor \
    "$work/tile.png" -geometry +0+48 -composite \
    "$work/tile.png" -geometry +96+48 -composite \
    "$work/tile.png" -geometry +120+48 -composite "$work/expected.png"
wrong=
for _ in $(seq 25); do
    import -window root -crop "288x384+$((left + 14))+$((top + 14))" +repage "$work/view.png"
    wrong=$(compare -metric AE "$work/view.png" "$work/expected.png" null: 2>&1) && break
    sleep 0.2
done
if [[ $wrong != 0 ]]; then
    echo "FAIL: the map view at 144 DPI differs from tile 3 in 3 x 3 blocks in $wrong pixels" >&2
    cp "$work/view.png" "$PWD/win32DpiWindowTest-failure.png"
    exit 1
fi
echo "PASS: at 144 DPI, clicks at the scaled places painted the cells under them, each tile pattern pixel a 3 x 3 block"
