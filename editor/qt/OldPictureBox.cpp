// The picture box: its backing image, its optional sunken frame with the client widget inside,
// the painting of the image and the mouse events of the client.
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace morvane {

namespace {

constexpr int BorderWidth = 2;

// The client area inside a framed box. Qt clips a frame's children to its outer rectangle,
// so children of the box itself could draw over the border; this widget keeps them inside.
class ClientSurface : public QWidget {
public:
    ClientSurface(PictureBox* box, QSize size) : QWidget(box), box(box) {
        setGeometry(BorderWidth, BorderWidth, size.width(), size.height());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { box->paintClient(event); }
    void mousePressEvent(QMouseEvent* event) override { box->clientMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { box->clientMouseMove(event); }

private:
    PictureBox* box;
};

int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

PictureBox::PictureBox(QWidget* parent, QSize clientSize, QColor background, bool sunkenBorder)
    : QFrame(parent), context(clientSize, background) {
    context.takeChanged();
    if (sunkenBorder) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setLineWidth(BorderWidth);
        resize(clientSize.width() + 2 * BorderWidth, clientSize.height() + 2 * BorderWidth);
        client = new ClientSurface(this, clientSize);
    } else {
        setFrameStyle(QFrame::NoFrame);
        resize(clientSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

void PictureBox::refresh() {
    const QRect changed = context.takeChanged();
    if (!changed.isEmpty()) {
        client->repaint(changed);
    }
}

void PictureBox::setMouseTracking(bool enable) {
    client->QWidget::setMouseTracking(enable);
}

void PictureBox::paintClient(QPaintEvent* event) {
    QPainter painter(client);
    // Nearest-neighbour scaling keeps the tiles crisp when the screen scales logical pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect() & context.image().rect();
    painter.drawImage(area, context.image(), area);
}

void PictureBox::clientMousePress(QMouseEvent* event) {
    const QPointF position = event->position();
    emit mouseDown(static_cast<int>(event->button()), shiftMask(event->modifiers()),
                   static_cast<float>(position.x()), static_cast<float>(position.y()));
}

void PictureBox::clientMouseMove(QMouseEvent* event) {
    const QPointF position = event->position();
    emit mouseMove(static_cast<int>(event->buttons()), shiftMask(event->modifiers()),
                   static_cast<float>(position.x()), static_cast<float>(position.y()));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (client == this) {
        paintClient(event);
    } else {
        QFrame::paintEvent(event);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (client == this) {
        clientMousePress(event);
    } else {
        QFrame::mousePressEvent(event);
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (client == this) {
        clientMouseMove(event);
    } else {
        QFrame::mouseMoveEvent(event);
    }
}

} // namespace morvane
