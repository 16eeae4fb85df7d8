// The Win32 side of the form: a top-level window and every control made in it.
#pragma once

#include "ControlNative.h"

#include <functional>
#include <vector>

namespace morvane {

// A key of the whole window: Ctrl and a letter, with Shift or not.
struct FormKey {
    UINT letter;
    bool shift;
    // Whether it acts with the focus in a text field too, or leaves the key to the field.
    bool inTextFields;
    // Whether holding the keys down repeats the action.
    bool repeats;
    std::function<void()> action;
};

struct FormNative : ControlNative {
    FormNative(std::string_view caption, int clientWidth, int clientHeight);
    ~FormNative() override;

    // The control of that name, or null.
    ControlNative* find(std::string_view controlName) const;

    // The client area's size at the form's DPI, and the window's outer size for it.
    SIZE clientSize(UINT atDpi) const;
    SIZE windowSize(UINT atDpi) const;
    // The messages of a move to a monitor of another DPI; nothing for any other message.
    std::optional<LRESULT> dpiMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Scales every control and font to that DPI.
    void changeDpi(UINT newDpi);

    std::vector<ControlNative*> controls;
    int nextControlId = 100;
    HICON icon = nullptr;
    std::vector<FormKey> keys;
    // In the layout's 96-DPI pixels.
    SIZE designClient;
    UINT dpi;
    // The controls' font, at the form's DPI.
    HFONT font = nullptr;
};

// Gives the keyboard back to the control that had it when the form is active again: after a
// message box, another window, or being minimized. Handles WM_ACTIVATE and WM_SETFOCUS.
std::optional<LRESULT> keepFocus(HWND form, UINT message, WPARAM wParam);

// Runs the form's messages, with the dialog keys (Tab, Enter, Space) handled as in a dialog,
// until the user closes the form.
int runMessageLoop(FormNative& form);

// Runs the form's action for a key press of the message, if it is one of the form's keys; then
// the message has been handled.
bool runFormKey(HWND form, const MSG& message);

} // namespace morvane
