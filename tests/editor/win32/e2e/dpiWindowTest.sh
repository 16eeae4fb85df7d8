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
# shellcheck source=tests/editor/win32/e2e/wineWindow.sh
source "$(dirname "$0")/wineWindow.sh"
begin_session "$3"
set_dpi() {
    "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1
}
at_exit() {
    set_dpi 96
}
set_dpi 144
# The client area is 230 x 363 at 150 %: 345 x 545.
start_window "$runner" "$program" 345 545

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
# shellcheck disable=SC2016 # a level's tokens begin with a literal $
expected=',$F0,$70,$03,$20,$13,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$F0,$10,$FF'
expect_saved "$expected"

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
