// Tables of the window's commands: the answers to Clear's question with what the map holds
// after each, and clicks on the scroll bar with where each sequence leaves it.
#pragma once

#include "Cells.h"
#include "LevelFiles.h"

#include <string>
#include <vector>

namespace morvane::test::cases {

// Clear asks first; the window shows ThreeFives when it is asked.
struct ClearCase {
    std::string name;
    bool answer;
    std::vector<Cell> cellsAfter;
};

inline const std::vector<ClearCase> ClearCases = {
    {"No", false, ThreeFivesCells},
    {"Yes", true, {}},
};

// The parts of the scroll bar a click can land on.
enum class ScrollPart { DownArrow, UpArrow, TrackBelowThumb, TrackAboveThumb };

struct ScrollCase {
    std::string name;
    std::vector<ScrollPart> clicks;
    int value; // the scroll bar's value after the clicks, and how far up the map has moved
};

inline const std::vector<ScrollCase> ScrollCases = [] {
    constexpr ScrollPart Down = ScrollPart::DownArrow;
    constexpr ScrollPart Up = ScrollPart::UpArrow;
    constexpr ScrollPart Below = ScrollPart::TrackBelowThumb;
    constexpr ScrollPart Above = ScrollPart::TrackAboveThumb;
    return std::vector<ScrollCase>{
        {"DownArrowMovesTwoRows", {Down}, 32},
        {"TrackMovesOneScreen", {Below}, 256},
        {"ThreeScreensReachTheEnd", {Below, Below, Below}, 768},
        {"NothingBeyondTheEnd", {Below, Below, Below, Down}, 768},
        {"UpArrowAfterAScreen", {Below, Up}, 224},
        {"TrackAboveTheThumbGoesBack", {Below, Below, Above}, 256},
    };
}();

} // namespace morvane::test::cases
