// Draws the program's icon from the tile sheet at build time: four tiles in a square with the
// map cursor's red outline on one, enlarged without smoothing to each icon size.
//     morvane_icon_renderer OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/apps/morvane.png

#include "Picture.h"
#include "TileSheet.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cstdio>

namespace {

constexpr std::array<int, 4> IconTiles{1, 3, 5, 6}; // left to right, top to bottom
constexpr int CursorBorder = 3;

QImage drawIcon(const QImage& sheet) {
    QImage icon(2 * morvane::TileSize, 2 * morvane::TileSize, QImage::Format_RGB32);
    QPainter painter(&icon);
    for (int i = 0; i < static_cast<int>(IconTiles.size()); ++i) {
        const QPoint at((i % 2) * morvane::TileSize, (i / 2) * morvane::TileSize);
        painter.drawImage(
            at, sheet,
            QRect(IconTiles[i] * morvane::TileSize, 0, morvane::TileSize, morvane::TileSize));
    }
    const QColor red(255, 0, 0);
    const int s = morvane::TileSize;
    painter.fillRect(0, 0, s, CursorBorder, red);
    painter.fillRect(0, s - CursorBorder, s, CursorBorder, red);
    painter.fillRect(0, 0, CursorBorder, s, red);
    painter.fillRect(s - CursorBorder, 0, CursorBorder, s, red);
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QImage sheet = morvane::loadPicture(morvane::TileSheetPicture);
    if (sheet.isNull()) {
        std::fprintf(stderr, "the tile sheet could not be loaded\n");
        return 1;
    }
    const QImage icon = drawIcon(sheet);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString directory =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = directory + QStringLiteral("/morvane.png");
        if (size <= 0 || !QDir().mkpath(directory) ||
            !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .save(file, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
