// The outline shape in the browser: a bordered element over its picture box that lets the
// pointer through.
#include "OutlineShape.h"

#include "ControlNative.h"
#include "PictureBox.h"

#include <emscripten.h>

namespace morvane {

namespace {

// Keeps an outline shape's position in the program and its picture on the page. makeShape creates
// the native and styles its element through webShape; after that a setter records one coordinate
// in the native's shape and sends the pair to the page, while the getters answer from that record
// without asking the page.
EM_JS(void, webShape, (int id, int red, int green, int blue, int borderWidth),
      { Morvane.shape(id, red, green, blue, borderWidth); });

EM_JS(void, webMoveShape, (int id, int left, int top), { Morvane.move(id, left, top); });

std::unique_ptr<ControlNative> makeShape(PictureBox& parent, std::string_view name, Bounds bounds,
                                         Rgb colour, int borderWidth) {
    auto native = std::make_unique<ControlNative>("shape", &parent, name, bounds);
    // Without this the record would start at 0, 0, and the first setTop would also throw the shape
    // to the left edge.
    native->shape = {bounds.left, bounds.top};
    webShape(native->id, colour.red, colour.green, colour.blue, borderWidth);
    return native;
}

} // namespace

OutlineShape::OutlineShape(PictureBox& parent, std::string_view name, Bounds bounds, Rgb colour,
                           int borderWidth)
    : Control(makeShape(parent, name, bounds, colour, borderWidth)) {}

OutlineShape::~OutlineShape() = default;

int OutlineShape::left() const {
    return native().shape.left;
}

int OutlineShape::top() const {
    return native().shape.top;
}

void OutlineShape::setLeft(int left) {
    native().shape.left = left;
    // The page takes both coordinates, so the unchanged one comes from the record: from 10, 20,
    // setLeft(15) sends 15, 20.
    webMoveShape(native().id, left, native().shape.top);
}

void OutlineShape::setTop(int top) {
    native().shape.top = top;
    webMoveShape(native().id, native().shape.left, top);
}

} // namespace morvane
