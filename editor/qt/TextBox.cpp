// The one-line text field on Qt: a QLineEdit in a font whose line fits the field's height.
#include "TextBox.h"

#include "ControlNative.h"
#include "Text.h"
#include "TextFit.h"

#include <QLineEdit>

namespace morvane {

namespace {

std::unique_ptr<ControlNative> makeField(Control& parent, std::string_view name, Bounds bounds,
                                         std::string_view text) {
    auto* field = new QLineEdit(toQString(text), clientOf(parent));
    place(field, name, bounds);
    fitFontToField(field);
    return std::make_unique<ControlNative>(field);
}

QLineEdit* fieldOf(const TextBox& box) {
    return static_cast<QLineEdit*>(widgetOf(box));
}

} // namespace

TextBox::TextBox(Control& parent, std::string_view name, Bounds bounds, std::string_view text)
    : Control(makeField(parent, name, bounds, text)) {}

TextBox::~TextBox() = default;

std::string TextBox::text() const {
    return toUtf8(fieldOf(*this)->text());
}

void TextBox::setText(std::string_view text) {
    fieldOf(*this)->setText(toQString(text));
}

} // namespace morvane
