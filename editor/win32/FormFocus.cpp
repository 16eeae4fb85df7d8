// Where the keyboard was when the form stopped being active, kept on the form's window, and
// given back when it is active again, as dialogs do: the system itself would give the keyboard
// to the form, where no key does anything.
#include "FormNative.h"

namespace morvane {

namespace {

constexpr const wchar_t* LastFocus = L"MorvaneLastFocus";

bool canTakeFocus(HWND form, HWND control) {
    return control && IsWindow(control) && IsChild(form, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

void noteFocus(HWND form) {
    if (const HWND focus = GetFocus(); canTakeFocus(form, focus)) {
        SetPropW(form, LastFocus, focus);
    }
}

void giveFocusBack(HWND form) {
    auto control = static_cast<HWND>(GetPropW(form, LastFocus));
    if (!canTakeFocus(form, control)) {
        control = GetNextDlgTabItem(form, nullptr, FALSE);
    }
    if (control) {
        SetFocus(control);
    }
}

} // namespace

std::optional<LRESULT> keepFocus(HWND form, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            noteFocus(form);
            return std::nullopt;
        }
        // Activated while minimized, the form keeps the keyboard until it is restored.
        if (HIWORD(wParam) != 0) {
            return std::nullopt;
        }
        giveFocusBack(form);
        return 0;
    // Minimizing may take the keyboard away before the form stops being active.
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            noteFocus(form);
        }
        return std::nullopt;
    case WM_SETFOCUS:
        if (!IsIconic(form)) {
            giveFocusBack(form);
        }
        return 0;
    case WM_NCDESTROY:
        RemovePropW(form, LastFocus);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace morvane
