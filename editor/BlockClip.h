// The part of a block copy that lies inside both images, for the toolkits that copy pixels
// themselves.
#pragma once

#include <algorithm>

namespace morvane {

struct Block {
    int x;
    int y;
    int width;
    int height;
    int sourceX;
    int sourceY;
};

// Cuts the block to both images; false when nothing of it is left.
inline bool clipBlock(Block& block, int destinationWidth, int destinationHeight, int sourceWidth,
                      int sourceHeight) {
    // A span that begins before 0 in either image starts where both are inside.
    const auto clipStart = [](int& destination, int& source, int& length) {
        const int shift = std::max({0, -destination, -source});
        destination += shift;
        source += shift;
        length -= shift;
    };
    clipStart(block.x, block.sourceX, block.width);
    clipStart(block.y, block.sourceY, block.height);
    block.width = std::min({block.width, destinationWidth - block.x, sourceWidth - block.sourceX});
    block.height =
        std::min({block.height, destinationHeight - block.y, sourceHeight - block.sourceY});
    return block.width > 0 && block.height > 0;
}

} // namespace morvane
