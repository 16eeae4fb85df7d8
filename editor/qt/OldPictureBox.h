// A picture box: a widget with a persistent backing image that all drawing goes into. The
// screen shows that image when refresh() is called and whenever the system asks for a repaint.
#pragma once

#include "DeviceContext.h"

#include <QColor>
#include <QFrame>
#include <QSize>

class QMouseEvent;
class QPaintEvent;

namespace morvane {

class PictureBox : public QFrame {
    Q_OBJECT

public:
    // With sunkenBorder the box is clientSize plus a 2-pixel sunken frame on each side, and
    // an inner client widget at (2, 2) shows the image; without, the box is its own client.
    PictureBox(QWidget* parent, QSize clientSize, QColor background, bool sunkenBorder = false);

    DeviceContext& hdc() { return context; }
    const DeviceContext& hdc() const { return context; }

    // The widget that shows the image, takes the mouse and parents child controls.
    QWidget* clientArea() const { return client; }
    QSize clientSize() const { return context.size(); }

    // Puts what was drawn since the last refresh on the screen, synchronously.
    void refresh();

    // Mouse tracking of the client, so that moves with no button held are reported too.
    void setMouseTracking(bool enable);

    // Drawing of the client and its mouse events; the inner client widget calls these.
    void paintClient(QPaintEvent* event);
    void clientMousePress(QMouseEvent* event);
    void clientMouseMove(QMouseEvent* event);

signals:
    // button: bit 0 left, bit 1 right, bit 2 middle. On mouseDown it is the button that was
    // pressed; on mouseMove all buttons held. shift: bit 0 Shift, bit 1 Ctrl, bit 2 Alt.
    // x, y: the pointer in client coordinates. While a button pressed on the box is held,
    // moves keep coming even when the pointer is outside it.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DeviceContext context;
    QWidget* client = this;
};

} // namespace morvane
