// The backing image of a picture box and its changed rectangle.
#include "DeviceContext.h"

namespace morvane {

DeviceContext::DeviceContext(QSize size, QColor background) : picture(size, QImage::Format_RGB32) {
    fill(background);
}

void DeviceContext::setImage(const QImage& image) {
    picture = image.convertToFormat(QImage::Format_RGB32);
    markChanged(picture.rect());
}

void DeviceContext::fill(QColor colour) {
    picture.fill(colour);
    markChanged(picture.rect());
}

void DeviceContext::markChanged(const QRect& rect) {
    changedRect |= rect & picture.rect();
}

QRect DeviceContext::takeChanged() {
    const QRect taken = changedRect;
    changedRect = QRect();
    return taken;
}

} // namespace morvane
