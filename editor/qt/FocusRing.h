// The focus cue of the controls that paint themselves: a dotted one-pixel ring, every other
// pixel black, as Windows draws a focus rectangle.
#pragma once

#include <QPainter>
#include <QRect>

namespace morvane {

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
