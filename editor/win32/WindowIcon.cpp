/*
 * Builds an icon by copying four tiles from a bitmap resource into a two-by-two square and framing
 * the first in red. The drawing runs between two memory contexts, one holding the sheet and one
 * the colour bitmap, which is then joined with a mask. The GDI objects made on the way are
 * released here; only the icon passes to the caller.
 */
#include "WindowIcon.h"

#include "TileSheet.h"
#include "Utf8.h"

#include <array>

namespace morvane {

namespace {

constexpr std::array<int, 4> IconTiles{1, 3, 5, 6}; // left to right, top to bottom
constexpr int IconSize = 2 * TileSize;
constexpr int CursorBorder = 3;
constexpr COLORREF CursorRed = RGB(255, 0, 0);

void drawTiles(HDC icon, HDC sheet) {
    // Column i % 2, row i / 2: i = 2 copies tile 5 to the left of the lower row.
    for (int i = 0; i < static_cast<int>(IconTiles.size()); ++i) {
        BitBlt(icon, (i % 2) * TileSize, (i / 2) * TileSize, TileSize, TileSize, sheet,
               IconTiles[i] * TileSize, 0, SRCCOPY);
    }
    HBRUSH red = CreateSolidBrush(CursorRed);
    // FillRect leaves out the right and bottom edges, so the frame stays inside the first tile.
    const RECT sides[] = {{0, 0, TileSize, CursorBorder},
                          {0, TileSize - CursorBorder, TileSize, TileSize},
                          {0, 0, CursorBorder, TileSize},
                          {TileSize - CursorBorder, 0, TileSize, TileSize}};
    for (const RECT& side : sides) {
        FillRect(icon, &side, red);
    }
    DeleteObject(red);
}

} // namespace

HICON drawWindowIcon() {
    const auto sheet =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), widen(TileSheetPicture).c_str(),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!sheet) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP colour = CreateCompatibleBitmap(screen, IconSize, IconSize);
    HDC sheetDc = CreateCompatibleDC(screen);
    HDC iconDc = CreateCompatibleDC(screen);
    HGDIOBJ oldSheet = SelectObject(sheetDc, sheet);
    HGDIOBJ oldIcon = SelectObject(iconDc, colour);
    drawTiles(iconDc, sheetDc);
    SelectObject(iconDc, oldIcon);
    SelectObject(sheetDc, oldSheet);
    DeleteDC(iconDc);
    DeleteDC(sheetDc);
    ReleaseDC(nullptr, screen);
    DeleteObject(sheet);

    // An all-clear mask: every pixel of the icon is opaque.
    HBITMAP mask = CreateBitmap(IconSize, IconSize, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    PatBlt(maskDc, 0, 0, IconSize, IconSize, BLACKNESS);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = colour;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are still ours to delete, even when it
    // fails.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

} // namespace morvane
