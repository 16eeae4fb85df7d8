// Loading the tile sheet from the resources compiled into the editor library.
#include "TileSheet.h"

#include <QImageReader>

// The resource lives in a static library, so nothing would pull its registration in otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTileSheetResource() {
    Q_INIT_RESOURCE(tiles);
}

namespace morvane {

QImage loadTileSheet() {
    [[maybe_unused]] static const bool registered = [] {
        registerTileSheetResource();
        return true;
    }();
    // Named as BMP and not probed, the sheet is read by Qt's own BMP reader; probing would load
    // every image format plugin installed, which costs start-up time and memory.
    QImageReader reader(QStringLiteral(":/tiles.bmp"), "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace morvane
