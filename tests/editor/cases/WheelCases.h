// The mouse wheel over the window: deltas in 120ths of a notch as both systems report them,
// negative towards the user (down), and the scroll bar's value and the number of Change events
// after each. A notch is the system's wheel-scroll lines times the small change, 32 pixels.
#pragma once

#include <vector>

namespace morvane::test::cases {

struct WheelCase {
    const char* name;
    const char* pointerOver; // the control under the pointer
    // Where Windows sends the wheel: the control with the keyboard, or the window under the
    // pointer when the system scrolls inactive windows.
    const char* focus;
    int lines;                // the system's wheel-scroll lines; -1: a page a notch
    std::vector<int> deltas;  // one wheel event each
    std::vector<int> values;  // the scroll bar's value after each
    std::vector<int> changes; // the Change events each raised
};

// clang-format off
inline const WheelCase WheelCases[] = {
    {"DownAndUpOverTheMap", "Map", "txtLvl", 3, {-120, -120, -120, 120}, {96, 192, 288, 192}, {1, 1, 1, 1}},
    {"DownToTheEndOverTheScrollBar", "ScrollBar", "cmdLoad", 3,
     {-120, -120, -120, -120, -120, -120, -120, -120, -120},
     {96, 192, 288, 384, 480, 576, 672, 768, 768}, {1, 1, 1, 1, 1, 1, 1, 1, 0}},
    {"UpAtTheTopDoesNothing", "Map", "txtDir", 3, {120}, {0}, {0}},
    {"FineStepsAddUpToNotches", "Map", "txtLvl", 3, {-40, -40, -40, -40, -40, -40}, {0, 0, 96, 96, 96, 192}, {0, 0, 1, 0, 0, 1}},
    {"TurningBackDropsTheOtherWaysPart", "Map", "txtLvl", 3, {-80, 40, 80, -120}, {0, 0, 0, 96}, {0, 0, 0, 1}},
    {"TwoNotchesAtOnceChangeTwice", "ScrollBar", "ScrollBar", 3, {-240}, {192}, {2}},
    {"TheFocusedScrollBarScrollsForTheMap", "Map", "ScrollBar", 3, {-120}, {96}, {1}},
    {"SentToTheMapItself", "Map", "Map", 3, {-120, -120}, {96, 192}, {1, 1}},
    {"OneLineANotch", "Map", "txtLvl", 1, {-120, -120}, {32, 64}, {1, 1}},
    {"APageANotchWhereTheSystemSaysSo", "Map", "txtLvl", -1, {-120, -120, -120, -120}, {256, 512, 768, 768}, {1, 1, 1, 0}},
    {"NothingOverThePalette", "Palet", "txtLvl", 3, {-120}, {0}, {0}},
};
// clang-format on

} // namespace morvane::test::cases
