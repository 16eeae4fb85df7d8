// Checks shared by the codec fuzzers: a grid against the reference cells, and the shape of an
// encoded line.
#pragma once

#include "FuzzCheck.h"
#include "ReferenceCodec.h"
#include "TileMap.h"

#include <string>

namespace morvane::fuzz {

inline bool sameCells(const TileMap& map, const ReferenceGrid& cells) {
    for (int p = 0; p < ReferenceCells; ++p) {
        if (map.atPosition(p) != cells[p]) {
            return false;
        }
    }
    return true;
}

inline void requireTilesInRange(const TileMap& map) {
    for (int p = 0; p < ReferenceCells; ++p) {
        require(map.atPosition(p) <= 15, "every cell holds a tile 0..15");
    }
}

inline bool isUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Whole tokens ",$HL" in upper case, at most 768 runs and the marker, and ",$FF" only at the end.
inline void requireLineShape(const std::string& line) {
    require(line.size() % 4 == 0, "the line is whole four-character tokens");
    require(line.size() >= 8 && line.size() <= (ReferenceCells + 1) * 4,
            "the line holds one to 768 runs and the end marker");
    for (std::size_t at = 0; at < line.size(); at += 4) {
        require(line[at] == ',' && line[at + 1] == '$', "every token starts with \",$\"");
        require(isUpperHexDigit(line[at + 2]) && isUpperHexDigit(line[at + 3]),
                "every token has two upper-case hex digits");
        const bool isMarker = line.compare(at, 4, ",$FF") == 0;
        require(isMarker == (at + 4 == line.size()), "\",$FF\" is the last token and only that");
    }
    require(line.find(",$FF") == line.size() - 4, "no \",$FF\" anywhere but at the end");
}

} // namespace morvane::fuzz
