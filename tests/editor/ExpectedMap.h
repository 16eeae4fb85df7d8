// What the map must hold and show when the listed cells hold their tiles and all others 0: the
// cells of the grid, and the map's picture drawn from the tile patterns.
#pragma once

#include "PixelImage.h"
#include "TileMap.h"
#include "TilePatterns.h"
#include "TileSheet.h"
#include "cases/Cells.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace morvane::test {

using cases::Cell;

// The colour of pixel (x, y), 0..TileSize-1 each, of a tile.
inline std::uint32_t tilePixel(int tile, int x, int y) {
    const bool set = (TilePatterns[tile][y / 2] >> (7 - x / 2)) & 1;
    return set ? Black : White;
}

// Draws a tile from the patterns at (left, top) of an image.
inline void paintTile(Image& image, int left, int top, int tile) {
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            image.at(left + x, top + y) = tilePixel(tile, x, y);
        }
    }
}

// What the 192 x 1024 map image must be.
inline Image mapImageWith(const std::vector<Cell>& cells) {
    Image image(TileMap::Columns * TileSize, TileMap::Rows * TileSize, White);
    for (const Cell& cell : cells) {
        paintTile(image, TileSize * cell.column, TileSize * cell.row, cell.tile);
    }
    return image;
}

// Every cell of the grid.
inline void expectCells(const TileMap& map, const std::vector<Cell>& cells) {
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            int expected = 0;
            for (const Cell& cell : cells) {
                if (cell.column == column && cell.row == row) {
                    expected = cell.tile;
                }
            }
            ASSERT_EQ(map.get(column, row), expected) << "cell (" << column << ", " << row << ")";
        }
    }
}

} // namespace morvane::test
