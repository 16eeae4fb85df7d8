// The picture box widget: its backing image, its optional sunken frame with the client widget
// inside, the painting of the image and the mouse events of the client.
#include "PictureBoxNative.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace morvane {

namespace {

// The client area inside a framed box. Qt clips a frame's children to its outer rectangle,
// so children of the box itself could draw over the border; this widget keeps them inside.
class ClientSurface : public QWidget {
public:
    ClientSurface(PictureBoxNative* box, QSize size) : QWidget(box), box(box) {
        setGeometry(PictureBoxNative::SunkenBorderWidth, PictureBoxNative::SunkenBorderWidth,
                    size.width(), size.height());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { box->paintClient(event); }
    void mousePressEvent(QMouseEvent* event) override { box->clientMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { box->clientMouseMove(event); }

private:
    PictureBoxNative* box;
};

int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

void report(const MouseHandler& handler, int button, QMouseEvent* event) {
    if (handler) {
        const QPointF position = event->position();
        handler(button, shiftMask(event->modifiers()), static_cast<float>(position.x()),
                static_cast<float>(position.y()));
    }
}

} // namespace

PictureBoxNative::PictureBoxNative(QWidget* parent, QSize clientSize, QColor background,
                                   Border border)
    : QFrame(parent), context(clientSize, background) {
    context.takeChanged();
    // None of the boxes has a use for the keyboard, so none takes the focus.
    setFocusPolicy(Qt::NoFocus);
    if (border == Border::SunkenSingle) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setLineWidth(PictureBoxNative::SunkenBorderWidth);
        resize(clientSize.width() + 2 * PictureBoxNative::SunkenBorderWidth,
               clientSize.height() + 2 * PictureBoxNative::SunkenBorderWidth);
        client = new ClientSurface(this, clientSize);
    } else {
        setFrameStyle(QFrame::NoFrame);
        resize(clientSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

void PictureBoxNative::refresh() {
    const QRect changed = context.takeChanged();
    if (!changed.isEmpty()) {
        client->repaint(changed);
    }
}

void PictureBoxNative::setMouseMove(MouseHandler handler) {
    mouseMove = std::move(handler);
    client->setMouseTracking(true);
}

void PictureBoxNative::paintClient(QPaintEvent* event) {
    QPainter painter(client);
    // Nearest-neighbour scaling keeps the tiles crisp when the screen scales logical pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect() & context.image().rect();
    painter.drawImage(area, context.image(), area);
}

void PictureBoxNative::clientMousePress(QMouseEvent* event) {
    report(mouseDown, static_cast<int>(event->button()), event);
}

void PictureBoxNative::clientMouseMove(QMouseEvent* event) {
    report(mouseMove, static_cast<int>(event->buttons()), event);
}

void PictureBoxNative::paintEvent(QPaintEvent* event) {
    if (client == this) {
        paintClient(event);
    } else {
        QFrame::paintEvent(event);
    }
}

void PictureBoxNative::mousePressEvent(QMouseEvent* event) {
    if (client == this) {
        clientMousePress(event);
    } else {
        QFrame::mousePressEvent(event);
    }
}

void PictureBoxNative::mouseMoveEvent(QMouseEvent* event) {
    if (client == this) {
        clientMouseMove(event);
    } else {
        QFrame::mouseMoveEvent(event);
    }
}

} // namespace morvane
