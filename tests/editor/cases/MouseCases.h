// Mouse editing as steps on the map and the palette, and what each sequence must leave: the
// cells painted, the tile chosen, the two markers and the coordinates label.
#pragma once

#include "Cells.h"

#include <string>
#include <vector>

namespace morvane::test::cases {

// Describes mouse input as data and pairs each sequence with the editor state it must leave. The
// small builders fill in a step's button and held fields consistently, so the table at the end
// reads as a list of gestures. Order matters within a sequence: a tile chosen on the palette is
// the one later painted on the map, and a right press on the map can replace it. Positions are
// floats because some rows test how fractions round before they become cells.
enum class Surface { Map, Palet };
enum class Action { Press, Move, Release };

// Button bits as the handlers see them.
inline constexpr int NoButtons = 0;
// These are separate bits so that held can carry several at once: Left | Right is 3, and Middle
// adds 4 without touching either.
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Both = Left | Right;
inline constexpr int Middle = 4;

struct MouseStep {
    Surface on;
    Action action;
    float x; // in the client coordinates of the surface
    float y;
    // Names the one button whose state changes, so it is never a combination in the builders
    // below.
    int button; // the button pressed or let go; NoButtons on a move
    // A press already counts its own button here and a release no longer does.
    int held;   // the buttons held after the step
};

// Held is set to the pressed button alone, so a press made while another button is down cannot be
// built with this. The row with both buttons uses a move with Both instead.
inline MouseStep press(Surface on, float x, float y, int button) {
    return {on, Action::Press, x, y, button, button};
}
inline MouseStep move(Surface on, float x, float y, int held) {
    return {on, Action::Move, x, y, NoButtons, held};
}
// Leaves nothing held, which suits only the release of the last button down.
inline MouseStep release(Surface on, float x, float y, int button) {
    return {on, Action::Release, x, y, button, NoButtons};
}

// Palette clicks that choose a tile before the map is touched.
inline MouseStep choose(float x) {
    // The y of 8 is halfway down the 16-pixel tiles, and x picks the tile: 37 / 16 gives tile 2.
    // The press alone is enough to choose, as the rows without a let show.
    return press(Surface::Palet, x, 8, Left);
}
// Ends the palette gesture. After a drag, x is where the drag ended, as in let(200).
inline MouseStep let(float x) {
    return release(Surface::Palet, x, 8, Left);
}

struct MouseCase {
    std::string name;
    std::vector<MouseStep> steps;
    // Lists the final state rather than the strokes.
    std::vector<Cell> cells; // every other cell stays 0
    int currentTile;
    // In every row this is 16 times currentTile, even past the palette's eight drawn tiles: tile
    // 12 gives 192.
    int shapeSelLeft;
    // A move over the map sets this and selTop; a press alone leaves both at their start values.
    // Pointers at 20 and 191 give 16 and 176. Just left of or above the map the expected value is
    // 4080, which is 4096 - 16, rather than -16.
    int selLeft;
    int selTop;
    // Divides toward zero, unlike the marker: x = -15 reads X:0 while selLeft is 4080, and x = -16
    // reads X:-1.
    std::string label;
};

// One cell left of the map, so out of view until the first move. This and the next value must
// agree with the "sel" row of Placements.
inline constexpr int SelLeftAtStart = -16;
inline constexpr int SelTopAtStart = 224;
// Must stay above MouseCases, which copies it while being initialized, and must match the
// lblCoords entry of InitialTexts.
inline const std::string LabelAtStart = "lblcoords";

// Short names that keep the rows below readable.
constexpr Surface Map = Surface::Map;
constexpr Surface Palet = Surface::Palet;

// Each row starts from a fresh window's values, and some stop with a button still down. Rows sit
// on both sides of a limit: x = 191 paints column 11 but 192 paints nothing, and a drag to -15
// still paints column 0 but -16 does not. Halves round to the even number before the division by
// 16, so 31.5 becomes 32 and column 2, 20.5 becomes 20 and column 1, and -15.5 becomes -16, which
// is column -1 and paints nothing.
inline const std::vector<MouseCase> MouseCases = {
    {"LeftClickAtTheTopLeftPaintsCell0_0",
     {choose(37), let(37), press(Map, 0, 0, Left)},
     {{0, 0, 2}},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"LeftClickAtTheBottomRightPaintsCell11_63",
     {choose(37), let(37), press(Map, 191, 1023, Left)},
     {{11, 63, 2}},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"LeftClickInColumn12PaintsNothing",
     {choose(37), let(37), press(Map, 192, 10, Left)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"LeftClickBelowRow63PaintsNothing",
     {choose(37), let(37), press(Map, 10, 1024, Left)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"DragAboveTheMapPaintsRow0UpTo15PixelsOut",
     {choose(37), let(37), press(Map, 40, 40, Left), move(Map, 40, -15, Left),
      move(Map, 60, -16, Left)},
     {{2, 2, 2}, {2, 0, 2}},
     2,
     32,
     48,
     4080,
     "X:3 Y:-1"},
    {"DragLeavingTheMap15PixelsToTheLeftStillPaintsColumn0",
     {choose(37), let(37), press(Map, 40, 5, Left), move(Map, -15, 20, Left)},
     {{2, 0, 2}, {0, 1, 2}},
     2,
     32,
     4080,
     16,
     "X:0 Y:1"},
    {"DragLeavingTheMap16PixelsToTheLeftPaintsNothing",
     {choose(37), let(37), press(Map, 40, 5, Left), move(Map, -16, 20, Left)},
     {{2, 0, 2}},
     2,
     32,
     4080,
     16,
     "X:-1 Y:1"},
    {"DragPaintsOnlyTheCellsUnderReportedPositions",
     {choose(85), let(85), press(Map, 0, 0, Left), move(Map, 100, 0, Left),
      move(Map, 100, 300, Left)},
     {{0, 0, 5}, {6, 0, 5}, {6, 18, 5}},
     5,
     80,
     96,
     288,
     "X:6 Y:18"},
    {"RightClickOnA5Picks5AndMovesTheMarkerTo80",
     {choose(85), let(85), press(Map, 20, 20, Left), release(Map, 20, 20, Left), choose(8), let(8),
      press(Map, 20, 20, Right)},
     {{1, 1, 5}},
     5,
     80,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PickingTile12PutsTheMarkerBeyondThePalette",
     {choose(8), move(Palet, 200, 8, Left), let(200), press(Map, 0, 0, Left),
      release(Map, 0, 0, Left), choose(8), let(8), press(Map, 3, 3, Right)},
     {{0, 0, 12}},
     12,
     192,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"RightDragPicksAtEachMove",
     {choose(85), let(85), press(Map, 0, 0, Left), release(Map, 0, 0, Left), choose(37), let(37),
      press(Map, 16, 16, Left), release(Map, 16, 16, Left), press(Map, 40, 40, Right),
      move(Map, 0, 0, Right)},
     {{0, 0, 5}, {1, 1, 2}},
     5,
     80,
     0,
     0,
     "X:0 Y:0"},
    {"BothButtonsPaintFirstThenPickWhatWasPainted",
     {choose(37), let(37), move(Map, 20, 20, Both)},
     {{1, 1, 2}},
     2,
     32,
     16,
     16,
     "X:1 Y:1"},
    {"MiddleButtonOnThePaletteChoosesNothing",
     {choose(37), let(37), press(Palet, 100, 8, Middle), move(Palet, 120, 8, Middle)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"MiddleButtonOnTheMapOnlyMovesTheCursorAndLabel",
     {choose(37), let(37), press(Map, 20, 20, Middle), move(Map, 50, 40, Middle)},
     {},
     2,
     32,
     48,
     32,
     "X:3 Y:2"},
    {"MoveWithNoButtonOnlyMovesTheCursorAndLabel",
     {choose(37), let(37), move(Map, 191, 1023, NoButtons)},
     {},
     2,
     32,
     176,
     1008,
     "X:11 Y:63"},
    {"PointerAt20Point5Rounds20", {move(Map, 20.5f, 40, NoButtons)}, {}, 0, 0, 16, 32, "X:1 Y:2"},
    {"HalvesRoundToEven", {move(Map, 31.5f, 47.5f, NoButtons)}, {}, 0, 0, 32, 48, "X:2 Y:3"},
    {"JustBelowAHalfRoundsDown",
     {move(Map, 47.49f, 15.5f, NoButtons)},
     {},
     0,
     0,
     32,
     16,
     "X:2 Y:1"},
    {"MinusFifteenPointFiveRoundsToMinus16SoColumnMinus1",
     {choose(37), let(37), press(Map, 40, 5, Left), move(Map, -15.5f, 20, Left)},
     {{2, 0, 2}},
     2,
     32,
     4080,
     16,
     "X:-1 Y:1"},
    {"MinusSixteenPointFiveRoundsToMinus16NotMinus17",
     {move(Map, -16.5f, 47.5f, NoButtons)},
     {},
     0,
     0,
     4080,
     48,
     "X:-1 Y:3"},
    {"NegativePointerDuringADragCountsAsColumn0",
     {choose(37), let(37), press(Map, 40, 5, Left), move(Map, -3, 5, Left)},
     {{2, 0, 2}, {0, 0, 2}},
     2,
     32,
     4080,
     0,
     "X:0 Y:0"},
    {"PaletteClickAt37ChoosesTile2",
     {choose(37)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PaletteRightClickChoosesToo",
     {press(Palet, 100, 8, Right)},
     {},
     6,
     96,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PaletteDragTo250ChoosesTile15",
     {choose(8), move(Palet, 250, 8, Left)},
     {},
     15,
     240,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PaletteDragTo256ChoosesNothing",
     {choose(37), move(Palet, 256, 8, Left)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PaletteDragLeftBy15StillChoosesTile0",
     {choose(37), move(Palet, -15, 8, Left)},
     {},
     0,
     0,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
    {"PaletteDragLeftBy16ChoosesNothing",
     {choose(37), move(Palet, -16, 8, Left)},
     {},
     2,
     32,
     SelLeftAtStart,
     SelTopAtStart,
     LabelAtStart},
};

} // namespace morvane::test::cases
