// The one-line text field in the browser: an <input>, with the browser's own editing keys.
#include "TextBox.h"

#include "ControlNative.h"
#include "Text.h"

#include <emscripten.h>

namespace morvane {

namespace {

EM_JS(void, webSetText, (int id, const char* text), { Morvane.setText(id, UTF8ToString(text)); });

EM_JS(char*, webText, (int id), { return allocateUTF8(Morvane.text(id)); });

} // namespace

TextBox::TextBox(Control& parent, std::string_view name, Bounds bounds, std::string_view text)
    : Control(std::make_unique<ControlNative>("field", &parent, name, bounds)) {
    setText(text);
}

TextBox::~TextBox() = default;

std::string TextBox::text() const {
    return takeText(webText(native().id));
}

void TextBox::setText(std::string_view text) {
    webSetText(native().id, std::string(text).c_str());
}

} // namespace morvane
