// The outline shape: four filled bands inside its square, so the ring is even on every side.
#include "OutlineShape.h"

#include <QPaintEvent>
#include <QPainter>

namespace morvane {

OutlineShape::OutlineShape(QWidget* parent, QColor colour, int borderWidth, int left, int top,
                           int size)
    : QWidget(parent), borderColour(colour), border(borderWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(left, top, size, size);
}

void OutlineShape::setLeft(int left) {
    move(left, y());
}

void OutlineShape::setTop(int top) {
    move(x(), top);
}

void OutlineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, border, borderColour);
    painter.fillRect(0, h - border, w, border, borderColour);
    painter.fillRect(0, border, border, h - 2 * border, borderColour);
    painter.fillRect(w - border, border, border, h - 2 * border, borderColour);
}

} // namespace morvane
