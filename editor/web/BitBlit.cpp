// A plain pixel copy between two backing images: one move per row.
#include "BitBlit.h"

#include "BlockClip.h"
#include "PictureBoxNative.h"

#include <cstring>
#include <tuple>

namespace morvane {

int BitBlt(BackingImage& destination, int x, int y, int width, int height,
           const BackingImage& source, int sourceX, int sourceY, std::uint32_t rasterOperation) {
    if (rasterOperation != SRCCOPY) {
        return 0;
    }
    Block block{x, y, width, height, sourceX, sourceY};
    if (!clipBlock(block, destination.width, destination.height, source.width, source.height)) {
        return 1;
    }
    // clipBlock has trimmed the block in place, moving both corners together, so the loop must use
    // its values and not the arguments.
    std::tie(x, y, width, height, sourceX, sourceY) =
        std::tie(block.x, block.y, block.width, block.height, block.sourceX, block.sourceY);
    // Within one image, a copy downwards starts at the last row. Moving rows 0 to 2 onto 1 to 3
    // from the top would overwrite row 1 before it was read. Overlap within a row is left to
    // memmove.
    const bool upward = &source == &destination && y > sourceY;
    for (int i = 0; i < height; ++i) {
        const int row = upward ? height - 1 - i : i;
        const std::uint32_t* from =
            source.pixels.data() + static_cast<std::size_t>(sourceY + row) * source.width + sourceX;
        std::uint32_t* to =
            destination.pixels.data() + static_cast<std::size_t>(y + row) * destination.width + x;
        std::memmove(to, from, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    // The right and bottom edges are one past the last pixel copied.
    destination.markChanged(x, y, x + width, y + height);
    return 1;
}

} // namespace morvane
