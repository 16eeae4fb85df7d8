/*
 * Walks the map once, row by row, comparing the three versions of each cell. Our level is changed
 * in place, while cells that cannot be decided are only reported.
 */
#include "LevelMerge.h"

namespace morvane::tools {

std::vector<CellConflict> mergeLevels(const TileMap& base, TileMap& ours, const TileMap& theirs) {
    std::vector<CellConflict> conflicts;
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            const std::uint8_t original = base.get(column, row);
            const std::uint8_t our = ours.get(column, row);
            const std::uint8_t their = theirs.get(column, row);
            // Base 3, ours 5, theirs 5 stops here: equal edits are no conflict.
            if (their == original || their == our) {
                continue;
            }
            if (our == original) {
                ours.set(column, row, their);
            } else {
                conflicts.push_back({column, row, our, their, original});
            }
        }
    }
    return conflicts;
}

} // namespace morvane::tools
