#include "ColourButton.h"

#include "FocusRing.h"

#include <QPainter>

namespace morvane {

namespace {

const QColor LightEdge(255, 255, 255);
const QColor DarkEdge(128, 128, 128);
// The focus ring lies this far inside the button's edge, clear of the 3D border.
constexpr int FocusInset = 2;

} // namespace

ColourButton::ColourButton(QWidget* parent, QColor face) : PushButton(parent), faceColour(face) {}

void ColourButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, faceColour);
    // Raised: light on the top and left, dark on the bottom and right; pressed, the other way.
    const QColor& topLeft = isDown() ? DarkEdge : LightEdge;
    const QColor& bottomRight = isDown() ? LightEdge : DarkEdge;
    painter.fillRect(area.left(), area.top(), area.width(), 1, topLeft);
    painter.fillRect(area.left(), area.top(), 1, area.height(), topLeft);
    painter.fillRect(area.left(), area.bottom(), area.width(), 1, bottomRight);
    painter.fillRect(area.right(), area.top(), 1, area.height(), bottomRight);
    if (showsFocus(this)) {
        paintFocusRing(painter, area.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset));
    }
}

} // namespace morvane
