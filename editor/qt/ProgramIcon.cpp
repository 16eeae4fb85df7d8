// Drawing the program's icon. The tiles are 8 x 8 patterns drawn at twice their size, so the
// icon, sampled from the sheet without smoothing, has whole pattern pixels at every size that
// is a multiple of 16; other sizes come out with pattern pixels of unequal width. It is drawn
// pixel by pixel, so that the window's icon costs start-up no painting or scaling machinery.
#include "ProgramIcon.h"

#include "Picture.h"
#include "TileSheet.h"

#include <QPixmap>
#include <algorithm>
#include <array>

namespace morvane {

namespace {

constexpr std::array<int, 4> IconTiles{1, 3, 5, 6}; // left to right, top to bottom
constexpr int IconTilesAcross = 2;
constexpr int CursorTile = 0; // of IconTiles
// The map cursor's outline is 3 pixels wide on a tile of TileSize pixels.
constexpr int CursorWidthOnTile = 3;
const QRgb CursorColour = qRgb(255, 0, 0);
constexpr std::array<int, 5> WindowIconSizes{16, 24, 32, 48, 64};

// One cell of the icon along one axis: where it starts and how long it is. Cells end where the
// next begins, so odd sizes leave no gap.
struct Span {
    int index;
    int offset;
    int length;
};

Span spanAt(int size, int pixel) {
    const auto edge = [size](int cell) { return cell * size / IconTilesAcross; };
    const int index = std::min(pixel * IconTilesAcross / size, IconTilesAcross - 1);
    return {index, pixel - edge(index), edge(index + 1) - edge(index)};
}

bool onCursor(const Span& x, const Span& y) {
    const int width = std::max(1, (CursorWidthOnTile * x.length + TileSize / 2) / TileSize);
    return x.offset < width || y.offset < width || x.offset >= x.length - width ||
           y.offset >= y.length - width;
}

QRgb iconPixel(const QImage& sheet, int size, int px, int py) {
    const Span x = spanAt(size, px);
    const Span y = spanAt(size, py);
    const int tile = y.index * IconTilesAcross + x.index;
    if (tile == CursorTile && onCursor(x, y)) {
        return CursorColour;
    }
    return sheet.pixel(IconTiles[tile] * TileSize + x.offset * TileSize / x.length,
                       y.offset * TileSize / y.length);
}

} // namespace

QImage drawProgramIcon(const QImage& sheet, int size) {
    QImage icon(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        auto* const line = reinterpret_cast<QRgb*>(icon.scanLine(py));
        for (int px = 0; px < size; ++px) {
            line[px] = iconPixel(sheet, size, px, py);
        }
    }
    return icon;
}

QIcon programIcon() {
    const QImage sheet = loadPicture(TileSheetPicture);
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
