// The map file line: four-character tokens ",$HL", each a run of H + 1 cells of tile L in map
// order, ended by ",$FF".
#pragma once

#include "TileMap.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::size_t TokenSize = 4;
inline constexpr std::string_view EndMarker = ",$FF";
// Every token stands for at least one cell, so no line is longer than this.
inline constexpr std::size_t MaxLineLength = (TileMap::Cells + 1) * TokenSize;

// The whole line, without its line ending. Runs are cut at 16 cells, runs of tile 15 at 15 so
// that no run is ever written as the end marker.
std::string encodeMap(const TileMap& map);

// Fills a cleared grid from the bytes of a map file, group by group, in map order. Stops at the
// end marker (upper case only), after the last cell, or when the data runs out; a last group
// shorter than four bytes carries no token. A character that is no hex digit reads as 0.
class MapDecoder {
public:
    explicit MapDecoder(TileMap& map) : map(map) {}

    // Decodes the whole groups at the start of `bytes`, which continue the data decoded so far.
    void decode(std::string_view bytes);

    bool finished() const { return stopped || position == TileMap::Cells; }
    // The most bytes decoding may still consume: every group writes at least one cell.
    std::size_t bytesWanted() const {
        return finished() ? 0 : static_cast<std::size_t>(TileMap::Cells - position) * TokenSize;
    }

private:
    TileMap& map;
    int position = 0;
    bool stopped = false;
};

// Decodes a whole file's bytes into `map`, which the caller has cleared.
void decodeMap(std::string_view bytes, TileMap& map);

} // namespace morvane
