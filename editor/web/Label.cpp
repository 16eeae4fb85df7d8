// The label in the browser: an element of text, in the largest font up to the window's own in
// which the widest caption fits.
#include "Label.h"

#include "ControlNative.h"
#include "Text.h"

#include <emscripten.h>

namespace morvane {

namespace {

EM_JS(void, webLabel, (int id, const char* widest), { Morvane.label(id, UTF8ToString(widest)); });

EM_JS(void, webSetLabel, (int id, const char* text), { Morvane.setText(id, UTF8ToString(text)); });

EM_JS(char*, webLabelText, (int id), { return allocateUTF8(Morvane.text(id)); });

} // namespace

Label::Label(Control& parent, std::string_view name, Bounds bounds, std::string_view caption,
             std::string_view widestCaption)
    : Control(std::make_unique<ControlNative>("label", &parent, name, bounds)) {
    webLabel(native().id, std::string(widestCaption).c_str());
    setCaption(caption);
}

Label::~Label() = default;

std::string Label::caption() const {
    return takeText(webLabelText(native().id));
}

void Label::setCaption(std::string_view caption) {
    webSetLabel(native().id, std::string(caption).c_str());
}

} // namespace morvane
