// Where every control of the window sits, and the order Tab takes through them.
#pragma once

#include <array>

namespace morvane::test::cases {

struct Placement {
    const char* name;
    // "window", or the control whose client area holds this one.
    const char* parent;
    int left;
    int top;
    int width;
    int height;
    bool visible;
};

inline constexpr std::array<Placement, 13> Placements = {{
    {"Holder", "window", 8, 8, 196, 260, true},
    {"Map", "Holder", 0, 0, 192, 1024, true},
    {"sel", "Map", -16, 224, 16, 16, true},
    {"ScrollBar", "window", 204, 8, 16, 260, true},
    {"cmdClear", "window", 8, 272, 9, 13, true},
    {"Palet", "window", 40, 272, 132, 20, true},
    {"ShapeSel", "Palet", 0, 0, 16, 16, true},
    {"lblCoords", "window", 176, 272, 49, 25, true},
    {"cmdLoad", "window", 8, 304, 81, 25, true},
    {"cmdSave", "window", 96, 304, 81, 25, true},
    {"txtLvl", "window", 184, 304, 41, 25, true},
    {"txtDir", "window", 8, 336, 217, 19, true},
    {"tiles", "window", 0, 360, 256, 16, false},
}};

// The window's controls in tab index order, first to last.
inline constexpr std::array<const char*, 11> TabIndexOrder = {
    "tiles",   "Holder", "Map",    "ScrollBar", "Palet",    "cmdLoad",
    "cmdSave", "txtLvl", "txtDir", "cmdClear",  "lblCoords"};

// Captions and initial texts the window shows. The directory field starts at the junk folder,
// which each platform places its own way; its tests check that one.
struct InitialText {
    const char* name;
    const char* text;
};

inline constexpr std::array<InitialText, 5> InitialTexts = {{
    {"cmdLoad", "Load"},
    {"cmdSave", "Save"},
    {"cmdClear", ""},
    {"lblCoords", "lblcoords"},
    {"txtLvl", "0"},
}};

// The label is narrow; these captions must fit it on one line.
inline constexpr std::array<const char*, 3> CoordinateCaptions = {"lblcoords", "X:11 Y:63",
                                                                  "X:10 Y:48"};

} // namespace morvane::test::cases
