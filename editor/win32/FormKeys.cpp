// The window's own keys on Win32: key presses taken from the message loop before the dialog keys
// and the controls see them, while the form is the active window and no modal box runs its loop.
#include "Form.h"
#include "FormNative.h"

#include <utility>

namespace morvane {

namespace {

constexpr LPARAM KeyWasDown = LPARAM{1} << 30;

bool held(int key) {
    return GetKeyState(key) < 0;
}

bool isTextField(HWND window) {
    wchar_t className[8] = {};
    return window && GetClassNameW(window, className, 8) > 0 && lstrcmpiW(className, L"Edit") == 0;
}

void addKey(const Control& form, FormKey key) {
    static_cast<FormNative&>(form.native()).keys.push_back(std::move(key));
}

} // namespace

bool runFormKey(HWND form, const MSG& message) {
    // Ctrl with Alt is AltGr on many keyboards: a character, not a command.
    if (message.message != WM_KEYDOWN || !held(VK_CONTROL) || held(VK_MENU) ||
        (message.hwnd != form && !IsChild(form, message.hwnd))) {
        return false;
    }
    const auto* native = static_cast<const FormNative*>(controlOf(form));
    for (const FormKey& key : native->keys) {
        if (key.letter != message.wParam || key.shift != held(VK_SHIFT)) {
            continue;
        }
        if (!key.inTextFields && isTextField(GetFocus())) {
            return false;
        }
        if (key.repeats || !(message.lParam & KeyWasDown)) {
            key.action();
        }
        return true;
    }
    return false;
}

// The edit control's own Ctrl+Z undoes its last edit, and pressed again, undoes the undo.
void Form::onUndoKeys(std::function<void()> undo, std::function<void()> redo) {
    addKey(*this, {'Z', false, false, true, std::move(undo)});
    addKey(*this, {'Y', false, false, true, redo});
    addKey(*this, {'Z', true, false, true, std::move(redo)});
}

void Form::onCtrlKey(char letter, std::function<void()> action) {
    addKey(*this, {static_cast<UINT>(letter), false, true, false, std::move(action)});
}

} // namespace morvane
