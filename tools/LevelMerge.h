// Two edits of one level joined cell by cell against the level they both started from, as a
// merge driver of a version control system needs it.
#pragma once

#include "TileMap.h"

#include <cstdint>
#include <vector>

namespace morvane::tools {

// A cell that both sides changed, each to another tile.
struct CellConflict {
    int column;
    int row;
    std::uint8_t ours;
    std::uint8_t theirs;
    std::uint8_t base;
};

// Gives `ours` every cell that only `theirs` changed; a cell both changed differently keeps our
// tile and is listed, in map order.
std::vector<CellConflict> mergeLevels(const TileMap& base, TileMap& ours, const TileMap& theirs);

} // namespace morvane::tools
