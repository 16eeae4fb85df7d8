// Drawing the program's icon. The tiles are 8 x 8 patterns drawn at twice their size, so the
// icon is drawn at whole pattern pixels for every size that is a multiple of 16, without
// smoothing; other sizes come out with pattern pixels of unequal width.
#include "ProgramIcon.h"

#include "TileSheet.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace morvane {

namespace {

constexpr std::array<int, 4> IconTiles{1, 3, 5, 6}; // left to right, top to bottom
constexpr int IconTilesAcross = 2;
// The map cursor's outline is 3 pixels wide on a tile of TileSize pixels.
constexpr int CursorWidthOnTile = 3;
constexpr std::array<int, 5> WindowIconSizes{16, 24, 32, 48, 64};

void drawCursor(QPainter& painter, const QRect& cell) {
    const int border = std::max(1, (CursorWidthOnTile * cell.width() + TileSize / 2) / TileSize);
    const QColor red(255, 0, 0);
    painter.fillRect(cell.left(), cell.top(), cell.width(), border, red);
    painter.fillRect(cell.left(), cell.bottom() + 1 - border, cell.width(), border, red);
    painter.fillRect(cell.left(), cell.top(), border, cell.height(), red);
    painter.fillRect(cell.right() + 1 - border, cell.top(), border, cell.height(), red);
}

} // namespace

QImage drawProgramIcon(const QImage& sheet, int size) {
    QImage icon(size, size, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    // Cells end where the next begins, so odd sizes leave no gap.
    const auto edge = [size](int cell) { return cell * size / IconTilesAcross; };
    for (int i = 0; i < static_cast<int>(IconTiles.size()); ++i) {
        const int column = i % IconTilesAcross;
        const int row = i / IconTilesAcross;
        const QRect cell(QPoint(edge(column), edge(row)),
                         QPoint(edge(column + 1) - 1, edge(row + 1) - 1));
        const QImage tile = sheet.copy(IconTiles[i] * TileSize, 0, TileSize, TileSize);
        painter.drawImage(cell.topLeft(),
                          tile.scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        if (i == 0) {
            drawCursor(painter, cell);
        }
    }
    return icon;
}

QIcon programIcon() {
    const QImage sheet = loadTileSheet();
    QIcon icon;
    if (sheet.isNull()) {
        return icon;
    }
    for (const int size : WindowIconSizes) {
        icon.addPixmap(QPixmap::fromImage(drawProgramIcon(sheet, size)));
    }
    return icon;
}

} // namespace morvane
