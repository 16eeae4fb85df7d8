# The pixels of the window at start that differ from what it must show, one per line, from
# ImageMagick's text dump of the window's client area (230 x 363): the empty map, the palette of
# tiles 0..7 with the marker on tile 0, and the face of the Clear button. Both builds' window
# tests use it, through startScreen.sh.
BEGIN {
    # Rows 0..7 of the 8 x 8 patterns of tiles 0..7, bit 7 leftmost, set = black.
    split("00 00 00 00 00 00 00 00", p0); split("FF A7 CD 99 B1 E1 C1 FF", p1)
    split("44 44 44 66 EE EE EE FF", p2); split("81 FF FF 81 81 FF FF 81", p3)
    split("FF A9 C9 8F F8 00 00 00", p4); split("FF 66 66 66 66 66 66 FF", p5)
    split("FF C3 81 81 85 85 81 81", p6); split("00 00 00 00 00 00 00 00", p7)
    for (r = 1; r <= 8; r++) {
        pattern[0, r - 1] = p0[r]; pattern[1, r - 1] = p1[r]; pattern[2, r - 1] = p2[r]
        pattern[3, r - 1] = p3[r]; pattern[4, r - 1] = p4[r]; pattern[5, r - 1] = p5[r]
        pattern[6, r - 1] = p6[r]; pattern[7, r - 1] = p7[r]
    }
}
function hexValue(text,    i, v) {
    v = 0
    for (i = 1; i <= length(text); i++) {
        v = v * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1
    }
    return v
}
function expected(x, y,    cx, cy, tile, bits) {
    # The map view: the client area of the holder, 192 x 256 at (10, 10), all tile 0.
    if (x >= 10 && x < 202 && y >= 10 && y < 266) return "#FFFFFF"
    # The palette client area, 128 x 16 at (42, 274).
    if (x >= 42 && x < 170 && y >= 274 && y < 290) {
        cx = x - 42; cy = y - 274
        if (cx < 16 && (cx < 3 || cx > 12 || cy < 3 || cy > 12)) return "#FFFF00"
        tile = int(cx / 16)
        bits = hexValue(pattern[tile, int(cy / 2)])
        return int(bits / 2 ^ (7 - int((cx % 16) / 2))) % 2 ? "#000000" : "#FFFFFF"
    }
    # The face of the Clear button.
    if (x == 12 && (y == 277 || y == 278 || y == 279)) return "#FFFFFF"
    return ""
}
{
    split($1, at, /[,:]/)
    want = expected(at[1] + 0, at[2] + 0)
    if (want != "") {
        checked++
        for (i = 2; i <= NF; i++) if ($i ~ /^#/) got = $i
        if (got != want) print at[1] "," at[2] ": " got " instead of " want
    }
}
END { if (checked != 192 * 256 + 128 * 16 + 3) print "checked " checked " pixels" }
