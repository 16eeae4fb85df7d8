// A drawing surface: the persistent backing image of a picture box and the part of it changed
// since the screen was last brought up to date.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace morvane {

class DeviceContext {
public:
    DeviceContext() = default;
    // An image of the given size filled with the background colour.
    DeviceContext(QSize size, QColor background);

    // Every image held here is Format_RGB32, so block copies are plain row copies.
    QImage& image() { return picture; }
    const QImage& image() const { return picture; }
    QSize size() const { return picture.size(); }

    // Replaces the whole image (converted to RGB32) and marks all of it changed.
    void setImage(const QImage& image);
    // Fills the whole image with one colour and marks all of it changed.
    void fill(QColor colour);

    void markChanged(const QRect& rect);
    QRect changed() const { return changedRect; }
    // The rectangle changed since the last call, which it resets to empty.
    QRect takeChanged();

private:
    QImage picture;
    QRect changedRect;
};

} // namespace morvane
