// The picture box on Qt: a PictureBoxNative placed in its parent's client area.
#include "PictureBox.h"

#include "ControlNative.h"
#include "Picture.h"
#include "PictureBoxNative.h"
#include "Text.h"

namespace morvane {

namespace {

std::unique_ptr<ControlNative> makeBox(Control& parent, std::string_view name, Bounds bounds,
                                       Rgb background, Border border) {
    // The bounds are the outer size, but PictureBoxNative takes the client size and adds the frame
    // on both sides, so the frame is taken off here first.
    const int inset = border == Border::SunkenSingle ? 2 * PictureBoxNative::SunkenBorderWidth : 0;
    auto* widget =
        new PictureBoxNative(clientOf(parent), QSize(bounds.width - inset, bounds.height - inset),
                             QColor(background.red, background.green, background.blue), border);
    widget->setObjectName(toQString(name));
    widget->move(bounds.left, bounds.top);
    return std::make_unique<ControlNative>(widget, widget->clientArea());
}

// The picture box whose client area holds this widget, if any.
PictureBoxNative* containingBox(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    // An unframed box is its own client, so it is the parent; a framed box is the grandparent,
    // with its client surface between. The clientArea check rejects a box that is near but does
    // not hold the widget in its client.
    for (QWidget* candidate : {parent, parent ? parent->parentWidget() : nullptr}) {
        auto* box = qobject_cast<PictureBoxNative*>(candidate);
        if (box && box->clientArea() == parent) {
            return box;
        }
    }
    return nullptr;
}

PictureBoxNative& boxOf(const PictureBox& box) {
    return *static_cast<PictureBoxNative*>(widgetOf(box));
}

} // namespace

PictureBox::PictureBox(Control& parent, std::string_view name, Bounds bounds, Rgb background,
                       Border border)
    : Control(makeBox(parent, name, bounds, background, border)) {}

PictureBox::~PictureBox() = default;

Hdc PictureBox::hdc() {
    return boxOf(*this).hdc();
}

void PictureBox::refresh() {
    boxOf(*this).refresh();
}

void PictureBox::move(int left, int top) {
    QWidget* widget = widgetOf(*this);
    const QRect before = widget->geometry();
    widget->move(left, top);
    // What the containing box shows changes where this box was and where it is now.
    if (PictureBoxNative* container = containingBox(widget)) {
        // The geometry is in the container's client coordinates, which are also its image
        // coordinates. The union covers both places: a 16 x 16 box moved from (0, 0) to (32, 0)
        // marks 48 x 16. This only records the area; the container's next refresh repaints it.
        container->hdc().markChanged(before | widget->geometry());
    }
}

void PictureBox::setVisible(bool visible) {
    widgetOf(*this)->setVisible(visible);
}

void PictureBox::setPicture(std::string_view resourceName) {
    // The image takes the picture's own size, and the change waits for refresh or a system
    // repaint.
    boxOf(*this).hdc().setImage(loadPicture(resourceName));
}

void PictureBox::onMouseDown(MouseHandler handler) {
    boxOf(*this).setMouseDown(std::move(handler));
}

void PictureBox::onMouseMove(MouseHandler handler) {
    // Setting this handler also turns on mouse tracking, so moves are reported with no button
    // held.
    boxOf(*this).setMouseMove(std::move(handler));
}

} // namespace morvane
