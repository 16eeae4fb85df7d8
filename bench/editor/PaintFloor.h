// The least one paint step can cost with stock Qt parts: a 192 x 1024 image widget in a frame,
// a 16 x 16 outlined child square and a label in a window; a step repaints one 16 x 16 square
// of the image, moves the square, sets the label's text and lets Qt paint.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace morvane::bench {

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, QSize size) : QWidget(parent), image(size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        resize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }

private:
    QImage image;
};

class PaintFloor {
public:
    static constexpr int Square = 16;

    PaintFloor() {
        window.setFixedSize(230, 363);
        auto* holder = new QFrame(&window);
        holder->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        holder->setLineWidth(2);
        holder->setGeometry(8, 8, 196, 260);
        auto* viewport = new QWidget(holder);
        viewport->setGeometry(2, 2, 192, 256);
        image = new ImageWidget(viewport, QSize(192, 1024));
        square = new QFrame(image);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
        square->setLineWidth(3);
        QPalette red = square->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        square->setPalette(red);
        square->setGeometry(-Square, 224, Square, Square);
        label = new QLabel(QStringLiteral("lblcoords"), &window);
        label->setGeometry(176, 272, 49, 25);
        window.show();
    }

    QWidget& widget() { return window; }

    void step(int column, int row) {
        image->update(column * Square, row * Square, Square, Square);
        square->move(column * Square, row * Square);
        label->setText(QStringLiteral("X:%1 Y:%2").arg(column).arg(row));
    }

private:
    QWidget window;
    ImageWidget* image = nullptr;
    QFrame* square = nullptr;
    QLabel* label = nullptr;
};

} // namespace morvane::bench
