// The window's dots per inch and the scaling of the layout's 96-DPI pixels to the screen's: the
// layout is rounded to the nearest pixel, pictures are scaled by nearest neighbour, and the mouse
// is reported in the pixel of the picture it points at.
#pragma once

#include "Geometry.h"

#include <windows.h>

namespace morvane {

// The DPI the layout is given in.
constexpr UINT DesignDpi = 96;

// A length or place of the layout, on a screen of that DPI, to the nearest pixel.
int scaled(int designPixels, UINT dpi);
Bounds scaled(Bounds design, UINT dpi);

// Nearest neighbour: screen pixel s shows picture pixel floor(s * 96 / DPI), so picture pixel p
// covers the screen pixels from edgeOf(p) up to edgeOf(p + 1).
int pictureAt(int screenPixel, UINT dpi);
int edgeOf(int picturePixel, UINT dpi);
RECT screenRect(const RECT& picture, UINT dpi);

// The DPI of the screen the system puts new windows on.
UINT systemDpi();
// The DPI of the monitor the window is on, where the system tells it (Windows 10 and later).
UINT dpiOf(HWND window);
// The outer size of a window with that client area, for that DPI's frame.
SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi);
// The system's dialog font at the size it has at 96 DPI, scaled to that DPI.
HFONT makeDialogFont(UINT dpi);

} // namespace morvane
