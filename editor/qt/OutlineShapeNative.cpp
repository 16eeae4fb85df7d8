// The outline shape's widget: four filled bands inside its square, so the ring is even on every
// side; the mouse passes through it to the picture box under it.
#include "OutlineShapeNative.h"

#include <QPainter>

namespace morvane {

OutlineShapeNative::OutlineShapeNative(QWidget* parent, QColor colour, int borderWidth)
    : QWidget(parent), borderColour(colour), border(borderWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OutlineShapeNative::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, border, borderColour);
    painter.fillRect(0, h - border, w, border, borderColour);
    painter.fillRect(0, border, border, h - 2 * border, borderColour);
    painter.fillRect(w - border, border, border, h - 2 * border, borderColour);
}

} // namespace morvane
