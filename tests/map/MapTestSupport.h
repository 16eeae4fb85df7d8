// Grids for the map tests, described as runs in map order so expectations stay readable.
#pragma once

#include "TileMap.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

namespace morvane::test {

struct Run {
    int first;
    int count;
    std::uint8_t tile;
};

inline TileMap gridOf(std::initializer_list<Run> runs) {
    TileMap map;
    for (const Run& run : runs) {
        for (int p = run.first; p < run.first + run.count; ++p) {
            map.setAtPosition(p, run.tile);
        }
    }
    return map;
}

inline std::string repeated(const std::string& token, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += token;
    }
    return text;
}

// The file of an empty map: 48 runs of 16 cells of tile 0, the end marker and CR LF.
inline const std::string AllZeroFile = repeated(",$F0", 48) + ",$FF\r\n";

// Every cell drawn independently: short runs, every tile.
inline TileMap randomTiles(std::mt19937& random) {
    std::uniform_int_distribution<int> tile(0, 15);
    TileMap map;
    for (int p = 0; p < TileMap::Cells; ++p) {
        map.setAtPosition(p, static_cast<std::uint8_t>(tile(random)));
    }
    return map;
}

// Runs of up to 80 cells, with tile 15 drawn as often as all the others together, so runs
// of 15, 16, 17 and more cells of tile 15 come up in every grid.
inline TileMap randomLongRuns(std::mt19937& random) {
    std::uniform_int_distribution<int> length(1, 80);
    std::uniform_int_distribution<int> tile(0, 29);
    TileMap map;
    for (int p = 0; p < TileMap::Cells;) {
        const int drawn = tile(random);
        const auto runTile = static_cast<std::uint8_t>(drawn > 15 ? 15 : drawn);
        for (int n = length(random); n > 0 && p < TileMap::Cells; --n, ++p) {
            map.setAtPosition(p, runTile);
        }
    }
    return map;
}

} // namespace morvane::test
