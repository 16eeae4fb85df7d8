// Level files written out by hand, with the cells they hold.
#pragma once

#include "Cells.h"

#include <string>
#include <vector>

namespace morvane::test::cases {

// 16 cells of tile 0 are ",$F0"; 48 of them cover the map.
inline std::string zeroRuns(int count) {
    std::string runs;
    for (int i = 0; i < count; ++i) {
        runs += ",$F0";
    }
    return runs;
}

// Cells 0..2 hold tile 5.
inline const std::string ThreeFives = ",$25,$FF\r\n";
inline const std::vector<Cell> ThreeFivesCells = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
// ThreeFives as the editor saves it: every cell written out.
inline const std::string ThreeFivesSaved = ",$25" + zeroRuns(47) + ",$C0,$FF\r\n";
// Row 0 holds tile 1, then cells 12..15 (row 1, columns 0..3) too.
inline const std::string SixteenOnes = ",$F1,$FF\r\n";
inline const std::vector<Cell> SixteenOnesCells = {
    {0, 0, 1}, {1, 0, 1}, {2, 0, 1},  {3, 0, 1},  {4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1},
    {8, 0, 1}, {9, 0, 1}, {10, 0, 1}, {11, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}};
// Tile 1 at (0, 48) and tile 3 at (11, 63): 576 zeros, one 1, 190 zeros, one 3.
inline const std::string TwoFarDown = zeroRuns(36) + ",$01" + zeroRuns(11) + ",$D0,$03,$FF\r\n";
inline const std::vector<Cell> TwoFarDownCells = {{0, 48, 1}, {11, 63, 3}};

// Level texts that name no level, the command tried with each, and the message shown.
struct BadLevelCase {
    const char* name;
    const char* level;
    const char* command;
    const char* message;
};

inline constexpr const char* BadLevelMessage = "The level must be a whole number.";
inline constexpr const char* OutOfRangeMessage =
    "The level must be a number from -2147483648 to 2147483647.";

inline const std::vector<BadLevelCase> BadLevelCases = {
    {"LoadLetters", "abc", "cmdLoad", BadLevelMessage},
    {"SaveLetters", "abc", "cmdSave", BadLevelMessage},
    {"LoadFraction", "1.5", "cmdLoad", BadLevelMessage},
    {"SaveFraction", "1.5", "cmdSave", BadLevelMessage},
    {"LoadHexadecimal", "0x10", "cmdLoad", BadLevelMessage},
    {"SaveEmpty", "", "cmdSave", BadLevelMessage},
    {"LoadBlank", "  ", "cmdLoad", BadLevelMessage},
    {"SaveTooLarge", "99999999999", "cmdSave", OutOfRangeMessage},
    {"LoadTooSmall", "-2147483649", "cmdLoad", OutOfRangeMessage},
};

} // namespace morvane::test::cases
