// The picture box in the browser: an element with a canvas that shows the backing image, which
// the page scales by the device pixel ratio without smoothing, so every pixel stays a solid
// block. Presses capture the pointer, so a drag that leaves the box keeps coming to it.
#include "PictureBox.h"

#include "ControlNative.h"
#include "Picture.h"

#include <emscripten.h>

namespace morvane {

namespace {

// Pairs a native that holds the pixels with a page element that shows them. setPicture changes
// only the backing image, and nothing appears until refresh takes the changed rectangle and passes
// it to the page; moves and visibility go to the page at once. Mouse events come the other way:
// the page calls morvane_mouse with an id, which finds the native and runs the handler stored
// there.
constexpr int SunkenBorderWidth = 2;

EM_JS(void, webBox, (int id, int red, int green, int blue, int border),
      { Morvane.box(id, red, green, blue, border); });

// The view starts at row 0 and ends after the last changed row, so the rectangle still counts from
// the image's own corner: width 64 and bottom 10 give 2560 bytes.
EM_JS(void, webRefresh,
      (int id, const void* pixels, int width, int left, int top, int right, int bottom), {
          Morvane.refresh(id, HEAPU8.subarray(pixels, pixels + width * bottom * 4), width, left,
                          top, right, bottom);
      });

EM_JS(void, webMove, (int id, int left, int top), { Morvane.move(id, left, top); });

EM_JS(void, webShow, (int id, int visible), { Morvane.show(id, visible); });

EM_JS(void, webMouse, (int id), { Morvane.mouse(id); });

std::unique_ptr<ControlNative> makeBox(Control& parent, std::string_view name, Bounds bounds,
                                       Rgb background, Border border) {
    auto native = std::make_unique<ControlNative>("box", &parent, name, bounds);
    // The border takes its width from both sides: a sunken box 100 wide holds an image 96 wide.
    const int inset = border == Border::SunkenSingle ? 2 * SunkenBorderWidth : 0;
    native->image.width = bounds.width - inset;
    native->image.height = bounds.height - inset;
    // fill sizes the pixels from width and height, so both must be set before it.
    native->image.fill(background);
    webBox(native->id, background.red, background.green, background.blue,
           border == Border::SunkenSingle ? SunkenBorderWidth : 0);
    return native;
}

} // namespace

PictureBox::PictureBox(Control& parent, std::string_view name, Bounds bounds, Rgb background,
                       Border border)
    : Control(makeBox(parent, name, bounds, background, border)) {}

PictureBox::~PictureBox() = default;

Hdc PictureBox::hdc() {
    return native().image;
}

void PictureBox::refresh() {
    BackingImage& image = native().image;
    // Taking the rectangle also empties it, so a second refresh with no change between sends
    // nothing.
    const ChangedRect changed = image.takeChanged();
    if (!changed.empty()) {
        webRefresh(native().id, image.pixels.data(), image.width, changed.left, changed.top,
                   changed.right, changed.bottom);
    }
}

void PictureBox::move(int left, int top) {
    webMove(native().id, left, top);
}

void PictureBox::setVisible(bool visible) {
    webShow(native().id, visible);
}

void PictureBox::setPicture(std::string_view resourceName) {
    loadPicture(resourceName, native().image);
}

void PictureBox::onMouseDown(MouseHandler handler) {
    native().mouseDown = std::move(handler);
    webMouse(native().id);
}

void PictureBox::onMouseMove(MouseHandler handler) {
    native().mouseMove = std::move(handler);
    webMouse(native().id);
}

} // namespace morvane

// kind 0 a press, 1 a move.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_mouse(int id, int kind, int button, int shift, float x,
                                                   float y) {
    if (morvane::ControlNative* box = morvane::nativeWithId(id)) {
        const morvane::MouseHandler& handler = kind == 0 ? box->mouseDown : box->mouseMove;
        // webMouse does not say which kind is wanted, so the handler for this kind may never have
        // been set.
        if (handler) {
            handler(button, shift, x, y);
        }
    }
}
