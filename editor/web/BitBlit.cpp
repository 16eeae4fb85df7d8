// A plain pixel copy between two backing images: one move per row.
#include "BitBlit.h"

#include "PictureBoxNative.h"

#include <algorithm>
#include <cstring>

namespace morvane {

namespace {

// Moves the start of a span that begins before 0 in either image to where both are inside.
void clipStart(int& destination, int& source, int& length) {
    const int shift = std::max({0, -destination, -source});
    destination += shift;
    source += shift;
    length -= shift;
}

} // namespace

int BitBlt(BackingImage& destination, int x, int y, int width, int height,
           const BackingImage& source, int sourceX, int sourceY, std::uint32_t rasterOperation) {
    if (rasterOperation != SRCCOPY) {
        return 0;
    }
    clipStart(x, sourceX, width);
    clipStart(y, sourceY, height);
    width = std::min({width, destination.width - x, source.width - sourceX});
    height = std::min({height, destination.height - y, source.height - sourceY});
    if (width <= 0 || height <= 0) {
        return 1;
    }
    const bool upward = &source == &destination && y > sourceY;
    for (int i = 0; i < height; ++i) {
        const int row = upward ? height - 1 - i : i;
        const std::uint32_t* from =
            source.pixels.data() + static_cast<std::size_t>(sourceY + row) * source.width + sourceX;
        std::uint32_t* to =
            destination.pixels.data() + static_cast<std::size_t>(y + row) * destination.width + x;
        std::memmove(to, from, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    destination.markChanged(x, y, x + width, y + height);
    return 1;
}

} // namespace morvane
