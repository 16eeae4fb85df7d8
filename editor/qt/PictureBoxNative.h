// The widget of a picture box: its backing image, its optional sunken frame with the client
// widget inside, the painting of the image and the mouse events of the client.
#pragma once

#include "DeviceContext.h"
#include "PictureBox.h"

#include <QColor>
#include <QFrame>
#include <QSize>

class QMouseEvent;
class QPaintEvent;

namespace morvane {

class PictureBoxNative : public QFrame {
    Q_OBJECT

public:
    static constexpr int SunkenBorderWidth = 2;

    // With a sunken border the widget is clientSize plus a 2-pixel sunken frame on each side,
    // and an inner client widget at (2, 2) shows the image; without, the widget is its own client.
    PictureBoxNative(QWidget* parent, QSize clientSize, QColor background, Border border);

    DeviceContext& hdc() { return context; }
    QWidget* clientArea() const { return client; }

    // Puts what was drawn since the last refresh on the screen, synchronously.
    void refresh();

    void setMouseDown(MouseHandler handler) { mouseDown = std::move(handler); }
    // Moves with no button held are reported too from then on.
    void setMouseMove(MouseHandler handler);

    // Drawing of the client and its mouse events; the inner client widget calls these.
    void paintClient(QPaintEvent* event);
    void clientMousePress(QMouseEvent* event);
    void clientMouseMove(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DeviceContext context;
    QWidget* client = this;
    MouseHandler mouseDown;
    MouseHandler mouseMove;
};

} // namespace morvane
