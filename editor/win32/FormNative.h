// The Win32 side of the form: a top-level window and every control made in it.
#pragma once

#include "ControlNative.h"

#include <vector>

namespace morvane {

struct FormNative : ControlNative {
    FormNative(std::string_view caption, int clientWidth, int clientHeight);
    ~FormNative() override;

    // The control of that name, or null.
    ControlNative* find(std::string_view controlName) const;

    std::vector<ControlNative*> controls;
    int nextControlId = 100;
    HICON icon = nullptr;
};

// Gives the keyboard back to the control that had it when the form is active again: after a
// message box, another window, or being minimized. Handles WM_ACTIVATE and WM_SETFOCUS.
std::optional<LRESULT> keepFocus(HWND form, UINT message, WPARAM wParam);

// Runs the form's messages, with the dialog keys (Tab, Enter, Space) handled as in a dialog,
// until the user closes the form.
int runMessageLoop(FormNative& form);

} // namespace morvane
