// The focus cue of the controls that paint themselves: a dotted one-pixel ring, every other
// pixel black, as Windows draws a focus rectangle.
#pragma once

#include <QPainter>
#include <QRect>
#include <QWidget>

namespace morvane {

// As the style's own controls do, the cue shows once the keyboard has moved the focus in the
// window, not after a click or when the window opens.
inline bool showsFocus(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

inline void paintFocusRing(QPainter& painter, const QRect& ring) {
    const QColor dots(0, 0, 0);
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            const bool onEdge =
                x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom();
            if (onEdge && (x + y) % 2 == 0) {
                painter.fillRect(x, y, 1, 1, dots);
            }
        }
    }
}

} // namespace morvane
