// The tile sheet: the 16 tile pictures of 16 x 16 pixels side by side, compiled into the program
// as the picture "tiles.bmp".
#pragma once

#include <string_view>

namespace morvane {

constexpr int TileSize = 16;
constexpr int TileSheetTiles = 16;
constexpr int TileSheetWidth = TileSheetTiles * TileSize;
constexpr std::string_view TileSheetPicture = "tiles.bmp";

} // namespace morvane
