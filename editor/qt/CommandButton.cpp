// The push button on Qt: a PushButton with its caption, or a ColourButton with its face.
#include "CommandButton.h"

#include "ColourButton.h"
#include "ControlNative.h"
#include "Text.h"
#include "TextFit.h"

namespace morvane {

namespace {

// Gives a new button its name and geometry and hands it to a ControlNative, which deletes it
// unless Qt has already done so along with its parent.
std::unique_ptr<ControlNative> placed(QPushButton* button, std::string_view name, Bounds bounds) {
    place(button, name, bounds);
    return std::make_unique<ControlNative>(button);
}

std::unique_ptr<ControlNative> makeCaptioned(Control& parent, std::string_view name, Bounds bounds,
                                             std::string_view caption) {
    auto* button = new PushButton(toQString(caption), clientOf(parent));
    std::unique_ptr<ControlNative> native = placed(button, name, bounds);
    // Fitted last, when the button already has both its caption and its final size.
    fitFontToButton(button);
    return native;
}

std::unique_ptr<ControlNative> makeColoured(Control& parent, std::string_view name, Bounds bounds,
                                            Rgb face) {
    // A coloured button shows no caption, so no font is fitted here.
    return placed(new ColourButton(clientOf(parent), QColor(face.red, face.green, face.blue)), name,
                  bounds);
}

} // namespace

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds,
                             std::string_view caption)
    : Control(makeCaptioned(parent, name, bounds, caption)) {}

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds, Rgb face)
    : Control(makeColoured(parent, name, bounds, face)) {}

CommandButton::~CommandButton() = default;

void CommandButton::onClick(std::function<void()> handler) {
    auto* button = static_cast<QPushButton*>(widgetOf(*this));
    // The button is also the connection's context, so the handler goes when the button does. Each
    // call adds a connection: after two calls, one click runs both handlers, in the order they
    // were added.
    QObject::connect(button, &QPushButton::clicked, button, std::move(handler));
}

} // namespace morvane
