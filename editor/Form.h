// The top-level window: a caption, a fixed client area, a single border that cannot be resized,
// a minimize button and a disabled maximize button.
#pragma once

#include "Control.h"

#include <functional>
#include <initializer_list>
#include <string_view>

namespace morvane {

class Form : public Control {
public:
    Form(std::string_view caption, int clientWidth, int clientHeight);
    ~Form() override;

    // Tab moves through these controls in this order.
    void setTabOrder(std::initializer_list<const Control*> order);
    void show();

    // Keys of the whole window, beyond what its controls do with the keyboard.
    // Ctrl+Z runs undo, Ctrl+Y and Ctrl+Shift+Z run redo, except in a text field: there they
    // are the field's own keys for undoing and redoing its typing, as far as the field has them.
    void onUndoKeys(std::function<void()> undo, std::function<void()> redo);
    // Ctrl and the letter ('A'..'Z') run the action wherever the focus is in the window, once
    // for each press: holding the keys down does not repeat it.
    void onCtrlKey(char letter, std::function<void()> action);
};

} // namespace morvane
