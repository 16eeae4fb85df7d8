/*
 * Copies the finished picture of the levels onto a taller canvas, then paints one label under each
 * level. A label's place comes from its index alone, with the widths and gap that separate the
 * pictures, so names and levels must be in the same order.
 */
#include "LevelLabels.h"

#include "LevelImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace morvane::tools {

QImage labelledImage(const QImage& levels, const std::vector<QString>& names, int scale) {
    const int band = LabelHeight * scale;
    const int width = LevelWidth * scale;
    QImage image(levels.width(), levels.height() + band, QImage::Format_RGB32);
    image.fill(GapColour);
    QPainter painter(&image);
    painter.drawImage(0, 0, levels);
    QFont font;
    font.setPixelSize(11 * scale);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // At scale 2 the second label starts at 1 * (192 + 16) * 2 = 416.
        const QRect label(static_cast<int>(i) * (LevelWidth + LevelGap) * scale, levels.height(),
                          width, band);
        painter.fillRect(label, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter,
                         metrics.elidedText(names[i], Qt::ElideMiddle, width - 2 * scale));
    }
    painter.end();
    // Every colour is a grey, so one byte a pixel keeps them all.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace morvane::tools
