// Drawing levels by copying whole rows of the tile sheet, already in the output's colours.
#include "LevelImage.h"

#include <QImageReader>
#include <cstring>

static void registerTileSheet() {
    Q_INIT_RESOURCE(morvane_map_tiles);
}

namespace morvane::tools {

namespace {

constexpr int TileKinds = TileMap::TileKinds;
// One byte a pixel; far beyond any game's levels, and well within what a PNG may hold.
constexpr qint64 LargestImageBytes = qint64{1} << 30;

// The sheet in the output's colours, every pixel already a scale x scale square, so that drawing
// a cell is a copy of whole rows.
QImage scaledSheet(const QImage& sheet, const QList<QRgb>& colours, int scale) {
    QImage scaled(sheet.width() * scale, sheet.height() * scale, QImage::Format_Indexed8);
    scaled.setColorTable(colours);
    for (int y = 0; y < scaled.height(); ++y) {
        uchar* row = scaled.scanLine(y);
        for (int x = 0; x < scaled.width(); ++x) {
            row[x] = static_cast<uchar>(colours.indexOf(sheet.pixel(x / scale, y / scale)));
        }
    }
    return scaled;
}

void drawLevel(QImage& image, const QImage& sheet, const TileMap& level, int left, int scale) {
    const int tileSide = TileSize * scale;
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            const int tile = level.get(column, row) % TileKinds;
            for (int y = 0; y < tileSide; ++y) {
                std::memcpy(image.scanLine(row * tileSide + y) + left + column * tileSide,
                            sheet.constScanLine(y) + tile * tileSide, tileSide);
            }
        }
    }
}

} // namespace

QImage tileSheet() {
    [[maybe_unused]] static const bool registered = [] {
        registerTileSheet();
        return true;
    }();
    QImageReader reader(QStringLiteral(":/morvane-map/tiles.bmp"), "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage levelsImage(const std::vector<TileMap>& levels, int scale) {
    const QList<QRgb> colours = {0xFF000000, 0xFFFFFFFF, GapColour};
    const QImage sheet = scaledSheet(tileSheet(), colours, scale);
    const qint64 step = qint64{LevelWidth + LevelGap} * scale;
    const qint64 width = static_cast<qint64>(levels.size()) * step - qint64{LevelGap} * scale;
    if (levels.empty() || width * LevelHeight * scale > LargestImageBytes) {
        return QImage();
    }
    QImage image(static_cast<int>(width), LevelHeight * scale, QImage::Format_Indexed8);
    image.setColorTable(colours);
    image.fill(static_cast<uint>(colours.indexOf(GapColour)));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        drawLevel(image, sheet, levels[i], static_cast<int>(i * step), scale);
    }
    return image;
}

} // namespace morvane::tools
