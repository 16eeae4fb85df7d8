// The label on Qt: a QLabel, top left aligned, in a font that fits its widest caption.
#include "Label.h"

#include "ControlNative.h"
#include "Text.h"
#include "TextFit.h"

#include <QLabel>

namespace morvane {

namespace {

// The font is fitted to widestCaption, not to the caption shown first, so setCaption can change
// the text later without fitting again.
std::unique_ptr<ControlNative> makeLabel(Control& parent, std::string_view name, Bounds bounds,
                                         std::string_view caption, std::string_view widestCaption) {
    auto* label = new QLabel(toQString(caption), clientOf(parent));
    place(label, name, bounds);
    // Comes after place, so the label has its final size when the font is chosen.
    fitFontToLabel(label, toQString(widestCaption));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return std::make_unique<ControlNative>(label);
}

QLabel* labelOf(const Label& label) {
    return static_cast<QLabel*>(widgetOf(label));
}

} // namespace

Label::Label(Control& parent, std::string_view name, Bounds bounds, std::string_view caption,
             std::string_view widestCaption)
    : Control(makeLabel(parent, name, bounds, caption, widestCaption)) {}

Label::~Label() = default;

std::string Label::caption() const {
    return toUtf8(labelOf(*this)->text());
}

void Label::setCaption(std::string_view caption) {
    // The font stays as makeLabel left it; a caption wider than widestCaption may wrap onto
    // another line, because word wrap is on.
    labelOf(*this)->setText(toQString(caption));
}

} // namespace morvane
