// One-line text fields: the standard edit control, its text converted to and from UTF-8.
#include "TextBox.h"

#include "ControlNative.h"
#include "Subclass.h"
#include "Text.h"

#include <memory>

namespace morvane {

namespace {

constexpr const wchar_t* EditProcedure = L"MorvaneEditProcedure";

LRESULT CALLBACK fieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct TextBoxNative : ControlNative {
    TextBoxNative(ControlNative& parent, std::string_view name, Bounds bounds,
                  std::string_view text)
        : ControlNative(&parent, name) {
        createWindow(WS_EX_CLIENTEDGE, L"EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP, bounds);
        subclassWindow(window, EditProcedure, fieldProcedure);
    }
};

bool onlyCtrlHeld() {
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

// The classic edit control knows no Ctrl+A: it selects all here, and the character the key
// makes (1) is not typed. The wheel goes on to the form, which scrolls what is under the pointer.
LRESULT CALLBACK fieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    constexpr WPARAM CtrlA = 1;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == 'A' && onlyCtrlHeld()) {
            SendMessageW(window, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == CtrlA) {
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        break;
    }
    return callReplaced(EditProcedure, window, message, wParam, lParam);
}

} // namespace

TextBox::TextBox(Control& parent, std::string_view name, Bounds bounds, std::string_view text)
    : Control(std::make_unique<TextBoxNative>(parent.native(), name, bounds, text)) {}

TextBox::~TextBox() = default;

std::string TextBox::text() const {
    const HWND window = native().window;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return utf8Of(text);
}

void TextBox::setText(std::string_view text) {
    SetWindowTextW(native().window, wideOf(text).c_str());
}

} // namespace morvane
