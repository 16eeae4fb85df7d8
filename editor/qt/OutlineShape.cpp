// The outline shape on Qt: its widget on the client area of the picture box it sits on.
#include "OutlineShape.h"

#include "ControlNative.h"
#include "OutlineShapeNative.h"
#include "PictureBox.h"
#include "Text.h"

namespace morvane {

namespace {

std::unique_ptr<ControlNative> makeShape(PictureBox& parent, std::string_view name, Bounds bounds,
                                         Rgb colour, int borderWidth) {
    // As a child of the client area, the shape is clipped to it, and its bounds count from the
    // first pixel inside the box's frame, if it has one.
    auto* shape = new OutlineShapeNative(
        clientOf(parent), QColor(colour.red, colour.green, colour.blue), borderWidth);
    place(shape, name, bounds);
    return std::make_unique<ControlNative>(shape);
}

} // namespace

OutlineShape::OutlineShape(PictureBox& parent, std::string_view name, Bounds bounds, Rgb colour,
                           int borderWidth)
    : Control(makeShape(parent, name, bounds, colour, borderWidth)) {}

OutlineShape::~OutlineShape() = default;

int OutlineShape::left() const {
    // Read from the widget itself, relative to the client area; no second copy of the position is
    // kept here.
    return widgetOf(*this)->x();
}

int OutlineShape::top() const {
    return widgetOf(*this)->y();
}

void OutlineShape::setLeft(int left) {
    QWidget* shape = widgetOf(*this);
    // Passing the current y keeps the top edge: a shape at (32, 48) is at (64, 48) after
    // setLeft(64), its size unchanged.
    shape->move(left, shape->y());
}

void OutlineShape::setTop(int top) {
    QWidget* shape = widgetOf(*this);
    shape->move(shape->x(), top);
}

} // namespace morvane
