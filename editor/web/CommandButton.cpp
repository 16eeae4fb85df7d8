// The push button in the browser: a <button>, which takes the focus and clicks on Enter and
// Space; in the graphical style its face is one colour and it has no caption.
#include "CommandButton.h"

#include "ControlNative.h"

#include <emscripten.h>
#include <string>

namespace morvane {

namespace {

EM_JS(void, webCaption, (int id, const char* caption),
      { Morvane.caption(id, UTF8ToString(caption)); });

EM_JS(void, webFace, (int id, int red, int green, int blue),
      { Morvane.face(id, red, green, blue); });

std::unique_ptr<ControlNative> makeButton(Control& parent, std::string_view name, Bounds bounds) {
    return std::make_unique<ControlNative>("button", &parent, name, bounds);
}

} // namespace

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds,
                             std::string_view caption)
    : Control(makeButton(parent, name, bounds)) {
    webCaption(native().id, std::string(caption).c_str());
}

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds, Rgb face)
    : Control(makeButton(parent, name, bounds)) {
    webFace(native().id, face.red, face.green, face.blue);
}

CommandButton::~CommandButton() = default;

void CommandButton::onClick(std::function<void()> handler) {
    native().click = std::move(handler);
}

} // namespace morvane

extern "C" EMSCRIPTEN_KEEPALIVE void morvane_click(int id) {
    if (morvane::ControlNative* button = morvane::nativeWithId(id); button && button->click) {
        button->click();
    }
}
