// Scaling to the screen's DPI. The functions that tell a window's own DPI came with Windows 10;
// they are looked up in user32 at run time, so the program still starts where they are missing.
#include "Dpi.h"

#include <algorithm>
#include <vector>

namespace morvane {

namespace {

// Division rounding toward minus infinity, for pixels left of or above a picture.
int floorDivide(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

template <typename Function> Function fromUser32(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

int scaled(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), DesignDpi);
}

Bounds scaled(Bounds design, UINT dpi) {
    return {scaled(design.left, dpi), scaled(design.top, dpi), scaled(design.width, dpi),
            scaled(design.height, dpi)};
}

int pictureAt(int screenPixel, UINT dpi) {
    return floorDivide(screenPixel * static_cast<int>(DesignDpi), static_cast<int>(dpi));
}

int edgeOf(int picturePixel, UINT dpi) {
    const int d = static_cast<int>(dpi);
    return -floorDivide(-picturePixel * d, static_cast<int>(DesignDpi));
}

RECT screenRect(const RECT& picture, UINT dpi) {
    return {edgeOf(picture.left, dpi), edgeOf(picture.top, dpi), edgeOf(picture.right, dpi),
            edgeOf(picture.bottom, dpi)};
}

// The picture pixels that cover the screen area, whole.
RECT pictureRect(const RECT& screen, UINT dpi) {
    return {pictureAt(screen.left, dpi), pictureAt(screen.top, dpi),
            pictureAt(screen.right - 1, dpi) + 1, pictureAt(screen.bottom - 1, dpi) + 1};
}

void paintScaled(HDC dc, const RECT& screenArea, const std::uint32_t* pixels, int width, int height,
                 UINT dpi) {
    const int areaWidth = screenArea.right - screenArea.left;
    const int areaHeight = screenArea.bottom - screenArea.top;
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) {
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(areaWidth));
    for (int x = 0; x < areaWidth; ++x) {
        columns[static_cast<std::size_t>(x)] =
            std::clamp(pictureAt(screenArea.left + x, dpi), 0, width - 1);
    }
    std::vector<std::uint32_t> area(static_cast<std::size_t>(areaWidth) *
                                    static_cast<std::size_t>(areaHeight));
    std::uint32_t* out = area.data();
    for (int y = 0; y < areaHeight; ++y) {
        const std::uint32_t* row =
            pixels + static_cast<std::ptrdiff_t>(
                         std::clamp(pictureAt(screenArea.top + y, dpi), 0, height - 1)) *
                         width;
        for (const int column : columns) {
            *out++ = row[column];
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = areaWidth;
    info.bmiHeader.biHeight = -areaHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, screenArea.left, screenArea.top, static_cast<DWORD>(areaWidth),
                      static_cast<DWORD>(areaHeight), 0, 0, 0, static_cast<UINT>(areaHeight),
                      area.data(), &info, DIB_RGB_COLORS);
}

UINT systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

UINT dpiOf(HWND window) {
    static const auto getDpiForWindow = fromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? dpi : systemDpi();
}

SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi =
        fromUser32<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, dpi)) {
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// The stock font was made for the system's DPI.
HFONT makeDialogFont(UINT dpi) {
    LOGFONTW face{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    const int designHeight = MulDiv(face.lfHeight, DesignDpi, static_cast<int>(systemDpi()));
    face.lfHeight = scaled(designHeight, dpi);
    return CreateFontIndirectW(&face);
}

} // namespace morvane
