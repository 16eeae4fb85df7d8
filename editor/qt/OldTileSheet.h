// The tile sheet: the 16 tile pictures side by side, compiled in as the resource ":/tiles.bmp".
#pragma once

#include <QImage>

namespace morvane {

constexpr int TileSize = 16;
constexpr int TileSheetTiles = 16;
constexpr int TileSheetWidth = TileSheetTiles * TileSize;

// The sheet as a 256 x 16 RGB32 image, ready to be the source of block copies.
QImage loadTileSheet();

} // namespace morvane
