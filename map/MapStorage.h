// Saving and loading one level's map file.
#pragma once

#include "MapError.h"
#include "TileMap.h"

#include <string>

namespace morvane {

// Writes the encoded line and CR LF in place of the file's old content. On failure the old
// file is untouched.
MapStatus SaveMap(const std::string& fileName, const TileMap& map);

// Clears the grid, then fills it from the file. A missing file leaves the grid cleared and
// creates nothing; an empty file is removed.
MapStatus LoadMap(const std::string& fileName, TileMap& map);

} // namespace morvane
