// Levels as the editor's map shows them: each cell's tile copied from the tile sheet.
#pragma once

#include "TileMap.h"

#include <QImage>
#include <vector>

namespace morvane::tools {

constexpr int TileSize = 16;
constexpr int LevelWidth = TileMap::Columns * TileSize;
constexpr int LevelHeight = TileMap::Rows * TileSize;
// Between two levels side by side, in a colour no tile has.
constexpr int LevelGap = TileSize;
constexpr QRgb GapColour = 0xFF808080;
constexpr int LargestScale = 8;

// The 256 x 16 tile sheet compiled into the tool, tile n at x = 16 n.
QImage tileSheet();

// The levels side by side in the given order, each pixel a square of scale x scale pixels.
// An 8-bit indexed image of black, white and the gap colour.
QImage levelsImage(const std::vector<TileMap>& levels, int scale);

} // namespace morvane::tools
