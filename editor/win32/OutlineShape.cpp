// Outline shapes: a border drawn inside the square by the picture box under it, on each paint.
#include "OutlineShape.h"

#include "Dpi.h"
#include "FormNative.h"
#include "OutlineShapeNative.h"
#include "PictureBoxNative.h"

#include <algorithm>
#include <memory>

namespace morvane {

// The brush is made from the converted member colour, not the parameter of that name; the member
// is declared before the brush, so it is ready by then.
OutlineShapeNative::OutlineShapeNative(PictureBoxNative& box, std::string_view name, Bounds bounds,
                                       Rgb colour, int borderWidth)
    : ControlNative(&box, name), box(box), bounds(bounds), colour(colourOf(colour)),
      borderWidth(borderWidth), brush(CreateSolidBrush(this->colour)) {
    // The box draws its shapes in this order, so later ones lie over earlier ones.
    box.shapes.push_back(this);
}

// The box keeps a plain pointer to the shape, so the shape takes itself off the list; the box must
// outlive it.
OutlineShapeNative::~OutlineShapeNative() {
    std::erase(box.shapes, this);
    DeleteObject(brush);
}

RECT OutlineShapeNative::rect() const {
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

// The box repaints where the shape was and where it is now, when its messages come to it.
void OutlineShapeNative::moveTo(int left, int top) {
    // The old place is worked out before bounds change, or the border would stay on the screen
    // there.
    const RECT before = screenRect(rect(), form->dpi);
    InvalidateRect(box.window, &before, FALSE);
    bounds.left = left;
    bounds.top = top;
    const RECT after = screenRect(rect(), form->dpi);
    InvalidateRect(box.window, &after, FALSE);
}

// Scaled as the picture under it is, pixel for pixel.
void OutlineShapeNative::draw(HDC dc) const {
    const RECT r = rect();
    const int w = borderWidth;
    // Top and bottom run the full width, and the other two sides fit between them. A 16-pixel
    // square at 0, 0 with a border of 2 has its left side from row 2 up to row 14.
    const RECT sides[] = {{r.left, r.top, r.right, r.top + w},
                          {r.left, r.bottom - w, r.right, r.bottom},
                          {r.left, r.top + w, r.left + w, r.bottom - w},
                          {r.right - w, r.top + w, r.right, r.bottom - w}};
    for (const RECT& side : sides) {
        // Each edge is scaled rather than the thickness, to match the picture: at 120 DPI picture
        // pixel 0 covers two screen pixels, pixel 1 only one.
        const RECT onScreen = screenRect(side, form->dpi);
        FillRect(dc, &onScreen, brush);
    }
}

namespace {

OutlineShapeNative& shapeNative(const Control& control) {
    return static_cast<OutlineShapeNative&>(control.native());
}

} // namespace

OutlineShape::OutlineShape(PictureBox& parent, std::string_view name, Bounds bounds, Rgb colour,
                           int borderWidth)
    : Control(std::make_unique<OutlineShapeNative>(static_cast<PictureBoxNative&>(parent.native()),
                                                   name, bounds, colour, borderWidth)) {}

OutlineShape::~OutlineShape() = default;

int OutlineShape::left() const {
    return shapeNative(*this).bounds.left;
}

int OutlineShape::top() const {
    return shapeNative(*this).bounds.top;
}

void OutlineShape::setLeft(int left) {
    shapeNative(*this).moveTo(left, top());
}

void OutlineShape::setTop(int top) {
    shapeNative(*this).moveTo(left(), top);
}

} // namespace morvane
