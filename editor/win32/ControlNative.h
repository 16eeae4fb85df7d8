// The Win32 side of every control: its window (none for a windowless control), its name, and
// the form it belongs to. The toolkit's code and the Win32 tests reach controls through this.
#pragma once

#include "Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

namespace morvane {

struct FormNative;

struct ControlNative {
    // parent is null only for the form itself.
    ControlNative(ControlNative* parent, std::string_view name);
    virtual ~ControlNative();
    ControlNative(const ControlNative&) = delete;
    ControlNative& operator=(const ControlNative&) = delete;

    // A notification the parent's window received about this control's window (WM_COMMAND,
    // WM_DRAWITEM, WM_VSCROLL); nothing when this control does not handle it.
    virtual std::optional<LRESULT> notify(UINT message, WPARAM wParam, LPARAM lParam);

    // Enter presses a focused push button.
    virtual bool isPushButton() const { return false; }

    // Creates this control's window in the parent's client area, tied to this object, at the
    // form's DPI.
    void createWindow(DWORD exStyle, const wchar_t* windowClass, std::string_view text, DWORD style,
                      Bounds bounds);

    // Where the window goes at the form's DPI: the layout's bounds scaled.
    virtual Bounds screenBounds() const;
    // Follows a change of the form's DPI: the window's place and size and its font.
    virtual void rescale();

    // Where the control lies in its parent, in the layout's 96-DPI pixels.
    Bounds designBounds{};

    std::string name;
    ControlNative* parent;
    FormNative* form;
    HWND window = nullptr;
};

// The control a window belongs to, or null for a window that is none of ours.
ControlNative* controlOf(HWND window);

// Hands a notification a window received from one of its child controls to that control.
std::optional<LRESULT> notifyChild(UINT message, WPARAM wParam, LPARAM lParam);

// Hands the mouse wheel to the scroll bar that takes it over the window under the pointer, if
// any: the system sends the wheel to the focused window, and on to its parents.
std::optional<LRESULT> routeWheel(WPARAM wParam, LPARAM lParam);

// Registers a window class of ours once; gives its name back.
const wchar_t* windowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);

// The dialog font of the system, for the standard controls.
HFONT dialogFont();

inline COLORREF colourOf(Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

} // namespace morvane
