// Undo and redo as a user does them, for both window builds: short scripts of clicks, drags,
// Clear, Load and keys, each with the cells the map must hold afterwards and the tile chosen.
//
// A script is words separated by blanks:
//   t3          a left click on tile 3 of the palette
//   c0,1        a left click on cell (0, 1): press and release
//   d0,1:2,1    a left drag: press on the first cell, moves with the button to the next, release
//   p4,0        a right click on cell (4, 0), which picks its tile
//   C+ C-       Clear, answered Yes or No
//   L2          Load of level 2 from the level folder, which holds ThreeFives as level 2,
//   L7 L9       no file for level 7, and a folder named like the file of level 9 (a failed Load)
//   ^Z ^Y ^+Z   Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, with the focus on a control that is no text field
#pragma once

#include "Cells.h"
#include "LevelFiles.h"

#include <sstream>
#include <string>
#include <vector>

namespace morvane::test::cases {

struct UndoCase {
    std::string name;
    std::string script;
    std::vector<Cell> cells; // every other cell holds 0
    int currentTile;
};

inline const std::vector<UndoCase> UndoCases = {
    {"AStrokeIsOneStep", "t3 d0,1:1,1:2,1 c5,5 ^Z", {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}}, 3},
    {"UndoEveryStep", "t3 d0,1:1,1:2,1 c5,5 ^Z ^Z", {}, 3},
    {"CtrlYRedoes", "t3 d0,1:1,1:2,1 c5,5 ^Z ^Z ^Y", {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}}, 3},
    {"CtrlShiftZRedoes", "t3 c0,0 c1,0 ^Z ^Z ^+Z ^+Z", {{0, 0, 3}, {1, 0, 3}}, 3},
    {"RedoBeyondTheLastStepDoesNothing", "t3 c0,0 ^Z ^Y ^Y", {{0, 0, 3}}, 3},
    {"UndoWithNothingToUndoDoesNothing", "^Z t3 c0,0 ^Z ^Z ^Y", {{0, 0, 3}}, 3},
    {"EachClickIsAStep", "t3 c0,0 c1,0 c2,0 ^Z", {{0, 0, 3}, {1, 0, 3}}, 3},
    {"AStrokeThatChangesNoCellIsNoStep", "t3 c0,0 t0 c5,5 d6,6:7,6 t3 c0,0 ^Z", {}, 3},
    {"ARightPickIsNoStep", "t3 c0,0 t5 c1,0 p0,0 ^Z", {{0, 0, 3}}, 3},
    {"UndoLeavesTheChosenTile", "t3 c0,0 t6 ^Z", {}, 6},
    {"AConfirmedClearIsAStep", "t3 c0,0 d1,0:1,1 C+ ^Z", {{0, 0, 3}, {1, 0, 3}, {1, 1, 3}}, 3},
    {"AClearAnsweredNoIsNoStep", "t3 c0,0 c1,0 C- ^Z", {{0, 0, 3}}, 3},
    {"ALoadIsAStep", "t3 c0,0 L2 ^Z", {{0, 0, 3}}, 3},
    {"ALoadIsRedone", "t3 c0,0 L2 ^Z ^Y", ThreeFivesCells, 3},
    {"ALoadOfNoFileIsAStep", "L2 L7 ^Z", ThreeFivesCells, 0},
    {"AFailedLoadIsAStep", "L2 L9 ^Z", ThreeFivesCells, 0},
    {"PaintingAfterALoadIsAStepOfItsOwn", "L2 t3 c0,1 ^Z", ThreeFivesCells, 3},
    {"ANewChangeDropsTheRedoSteps", "t3 c0,0 c1,0 ^Z c2,0 ^Y", {{0, 0, 3}, {2, 0, 3}}, 3},
    {"UndoTakesBackOnlyTheCellsOfTheStep", "L2 t3 d0,0:0,1 ^Z", ThreeFivesCells, 3},
};

// Before Ctrl+S: four cells painted with tile 5, then a fifth undone. Saved, the map is this.
inline const std::string PaintedBeforeSave = "t5 d0,0:1,0:2,0:3,0 c5,0 ^Z";
inline const std::string SavedAfterPainting = ",$35" + zeroRuns(47) + ",$B0,$FF\r\n";

// The words of a script.
inline std::vector<std::string> wordsOf(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The cells of a word such as "d0,1:2,1": column and row of each.
inline std::vector<Cell> cellsOf(const std::string& word) {
    std::vector<Cell> cells;
    std::istringstream in(word.substr(1));
    Cell cell{0, 0, 0};
    char separator = 0;
    while (in >> cell.column >> separator >> cell.row) {
        cells.push_back(cell);
        in >> separator;
    }
    return cells;
}

// Runs the words of a script in a session of either build, which knows how to run each word.
// Gives back how many were failed Loads, each of which shows an error.
template <typename Session> std::size_t runScript(Session& session, const std::string& script) {
    std::size_t failedLoads = 0;
    for (const std::string& word : wordsOf(script)) {
        session.run(word);
        failedLoads += word == "L9" ? 1 : 0;
    }
    return failedLoads;
}

} // namespace morvane::test::cases
