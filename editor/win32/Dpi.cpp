// Scaling to the screen's DPI. The functions that tell a window's own DPI came with Windows 10;
// they are looked up in user32 at run time, so the program still starts where they are missing.
#include "Dpi.h"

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

// The stock font was made for the system's DPI; there it serves as it is (deleting a stock object
// does nothing).
HFONT makeDialogFont(UINT dpi) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int system = static_cast<int>(systemDpi());
    if (static_cast<int>(dpi) == system) {
        return stock;
    }
    LOGFONTW face{};
    GetObjectW(stock, sizeof face, &face);
    const int designHeight = MulDiv(face.lfHeight, DesignDpi, system);
    face.lfHeight = scaled(designHeight, dpi);
    return CreateFontIndirectW(&face);
}

} // namespace morvane
