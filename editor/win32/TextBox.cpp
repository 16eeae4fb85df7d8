// One-line text fields: the standard edit control, its text converted to and from UTF-8.
#include "TextBox.h"

#include "ControlNative.h"
#include "Utf8.h"

#include <memory>

namespace morvane {

namespace {

struct TextBoxNative : ControlNative {
    TextBoxNative(ControlNative& parent, std::string_view name, Bounds bounds,
                  std::string_view text)
        : ControlNative(&parent, name) {
        createWindow(WS_EX_CLIENTEDGE, L"EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP, bounds);
    }
};

} // namespace

TextBox::TextBox(Control& parent, std::string_view name, Bounds bounds, std::string_view text)
    : Control(std::make_unique<TextBoxNative>(parent.native(), name, bounds, text)) {}

TextBox::~TextBox() = default;

std::string TextBox::text() const {
    const HWND window = native().window;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

void TextBox::setText(std::string_view text) {
    SetWindowTextW(native().window, widen(text).c_str());
}

} // namespace morvane
