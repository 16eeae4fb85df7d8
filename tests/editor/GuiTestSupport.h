// Helpers for widget tests on the offscreen platform: what a widget shows on the screen, images
// compared pixel by pixel, mouse events sent the way the window system sends them, and
// message boxes answered.
#pragma once

#include "PixelImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace morvane::test {

// The pixels of the widget as they are in its window's backing store, which is what the
// screen shows. Unlike QWidget::grab() this paints nothing.
inline QImage onScreen(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint corner = widget->mapTo(window, QPoint(0, 0));
    const QPixmap shot = window->screen()->grabWindow(window->winId(), corner.x(), corner.y(),
                                                      widget->width(), widget->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of an opaque image as a pixel grid; the grid keeps no alpha, so an image with one
// is reported rather than compared without it.
inline Image imageOf(const QImage& picture) {
    EXPECT_FALSE(picture.hasAlphaChannel()) << "format " << picture.format();
    Image image(picture.width(), picture.height(), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.at(x, y) = picture.pixel(x, y) & RGB_MASK;
        }
    }
    return image;
}

inline void expectSameImage(const QImage& actual, const Image& expected) {
    expectSameImage(imageOf(actual), expected);
}
inline void expectSameImage(const QImage& actual, const QImage& expected) {
    expectSameImage(imageOf(actual), imageOf(expected));
}

// Delivers a mouse event to a top-level widget's window at a position in window coordinates,
// so Qt picks the receiving widget itself and keeps the implicit grab of a pressed button.
inline void sendToWindow(QWidget* window, QEvent::Type type, QPointF position,
                         Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* handle = window->windowHandle();
    QMouseEvent event(type, position, position, handle->mapToGlobal(position), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(handle, &event);
}

// Delivers a mouse event straight to a widget, at a position in its own coordinates; the
// position keeps its fraction, which the window's own routing rounds to whole pixels.
inline void sendToWidget(QWidget* widget, QEvent::Type type, QPointF position,
                         Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, position, widget->mapTo(widget->window(), position),
                      widget->mapToGlobal(position), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// Runs check on the next modal message box once it is shown, then presses the given button.
inline void answerNextBox(QMessageBox::StandardButton answer,
                          std::function<void(QMessageBox*)> check) {
    QTimer::singleShot(0, [answer, check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no modal message box is shown";
        check(box);
        box->button(answer)->click();
    });
}

// The label in which a message box shows its text.
inline const QLabel* messageLabel(const QMessageBox* box) {
    return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

inline bool showAndWait(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace morvane::test
