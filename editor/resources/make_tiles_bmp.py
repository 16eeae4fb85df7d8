#!/usr/bin/env python3
"""Writes tiles.bmp, the editor's tile sheet, from the tile patterns below.

Each tile is an 8 x 8 pattern (one byte per row, bit 7 leftmost, a set bit black) drawn at double
size, 16 tiles side by side: a 256 x 16 1-bit BMP whose palette is index 0 black, 1 white.
Run it from any folder; it writes the file next to itself.
"""
import os
import struct

PATTERNS = [
    [0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00],
    [0xFF, 0xA7, 0xCD, 0x99, 0xB1, 0xE1, 0xC1, 0xFF],
    [0x44, 0x44, 0x44, 0x66, 0xEE, 0xEE, 0xEE, 0xFF],
    [0x81, 0xFF, 0xFF, 0x81, 0x81, 0xFF, 0xFF, 0x81],
    [0xFF, 0xA9, 0xC9, 0x8F, 0xF8, 0x00, 0x00, 0x00],
    [0xFF, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xFF],
    [0xFF, 0xC3, 0x81, 0x81, 0x85, 0x85, 0x81, 0x81],
] + [[0x00] * 8 for _ in range(9)]

TILE_SIZE = 16
WIDTH = TILE_SIZE * len(PATTERNS)
HEIGHT = TILE_SIZE
ROW_BYTES = (WIDTH + 31) // 32 * 4


def is_black(x, y):
    pattern = PATTERNS[x // TILE_SIZE]
    return (pattern[y // 2] >> (7 - (x % TILE_SIZE) // 2)) & 1 == 1


def pixel_row(y):
    row = bytearray(ROW_BYTES)
    for x in range(WIDTH):
        if not is_black(x, y):  # palette index 1 is white
            row[x // 8] |= 0x80 >> (x % 8)
    return bytes(row)


def bmp():
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])  # blue, green, red, reserved
    pixels = b"".join(pixel_row(y) for y in reversed(range(HEIGHT)))  # bottom row first
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(pixels),
                              2835, 2835, 2, 2)
    return file_header + info_header + palette + pixels


if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "tiles.bmp"), "wb") as f:
        f.write(bmp())
