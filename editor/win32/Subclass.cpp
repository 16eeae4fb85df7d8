/*
 * Swaps a window's procedure for another and keeps the old one in a window property, so a message
 * can find its way back by the same property name.
 */
#include "Subclass.h"

namespace morvane {

void subclassWindow(HWND window, const wchar_t* property, WNDPROC procedure) {
    // Taken twice under one property, the procedure would be stored as its own predecessor and
    // call itself without end.
    if (!GetPropW(window, property)) {
        SetPropW(window, property,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
}

LRESULT callReplaced(const wchar_t* property, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam) {
    const auto replaced = reinterpret_cast<WNDPROC>(GetPropW(window, property));
    if (!replaced) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The pointer is already read, so this last message still reaches the replaced procedure.
    if (message == WM_NCDESTROY) {
        RemovePropW(window, property);
    }
    return CallWindowProcW(replaced, window, message, wParam, lParam);
}

} // namespace morvane
