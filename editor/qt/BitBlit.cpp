// A plain pixel copy between two RGB32 images: one memmove per row, no painter.
#include "BitBlit.h"

#include "BlockClip.h"
#include "DeviceContext.h"

#include <cstring>
#include <tuple>

namespace morvane {

namespace {

// Nearly every copy is of 16-pixel tile rows. Copying a row of that fixed size is inlined by the
// compiler; a library call per row costs more than the copy itself.
constexpr std::size_t TileRowBytes = 16 * sizeof(QRgb);

} // namespace

int BitBlt(DeviceContext& destination, int x, int y, int width, int height,
           const DeviceContext& source, int sourceX, int sourceY, std::uint32_t rasterOperation) {
    if (rasterOperation != SRCCOPY) {
        return 0;
    }
    const QImage& from = source.image();
    QImage& to = destination.image();
    Block block{x, y, width, height, sourceX, sourceY};
    if (!clipBlock(block, to.width(), to.height(), from.width(), from.height())) {
        return 1;
    }
    std::tie(x, y, width, height, sourceX, sourceY) =
        std::tie(block.x, block.y, block.width, block.height, block.sourceX, block.sourceY);

    // Detach the destination first, so the source rows read below are the ones written to.
    uchar* const toBits = to.bits();
    const uchar* const fromBits = from.constBits();
    const qsizetype toStride = to.bytesPerLine();
    const qsizetype fromStride = from.bytesPerLine();
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    const bool sameImage = &from == &to;
    // Within one image, rows are walked away from the overlap so none is read after it is
    // overwritten.
    const bool upward = sameImage && y > sourceY;
    for (int i = 0; i < height; ++i) {
        const int row = upward ? height - 1 - i : i;
        const uchar* sourceRow = fromBits + (sourceY + row) * fromStride + sourceX * sizeof(QRgb);
        uchar* destinationRow = toBits + (y + row) * toStride + x * sizeof(QRgb);
        if (sameImage) {
            std::memmove(destinationRow, sourceRow, rowBytes);
        } else if (rowBytes == TileRowBytes) {
            std::memcpy(destinationRow, sourceRow, TileRowBytes);
        } else {
            std::memcpy(destinationRow, sourceRow, rowBytes);
        }
    }
    destination.markChanged(QRect(x, y, width, height));
    return 1;
}

} // namespace morvane
