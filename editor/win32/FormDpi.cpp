// The form on a monitor of another DPI: the system asks for the window's size there, then says
// where the window goes, and every control and font is scaled to the new DPI.
#include "Dpi.h"
#include "FormNative.h"

namespace morvane {

SIZE FormNative::clientSize(UINT atDpi) const {
    return {scaled(designClient.cx, atDpi), scaled(designClient.cy, atDpi)};
}

SIZE FormNative::windowSize(UINT atDpi) const {
    return windowSizeFor(clientSize(atDpi), static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                         static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), atDpi);
}

std::optional<LRESULT> FormNative::dpiMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) = windowSize(LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED: {
        const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
        changeDpi(LOWORD(wParam));
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        return std::nullopt;
    }
}

void FormNative::changeDpi(UINT newDpi) {
    if (newDpi == dpi || newDpi == 0) {
        return;
    }
    dpi = newDpi;
    const HFONT previous = font;
    font = makeDialogFont(dpi);
    for (ControlNative* control : controls) {
        control->rescale();
    }
    DeleteObject(previous);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace morvane
