// Mouse editing: painting and picking on the map, choosing on the palette, the cursor square
// and the coordinates label, all driven by mouse events sent to the map and palette.
#include "WindowTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::Cell;
using test::EditorSession;

enum class Surface { Map, Palet };

struct MouseStep {
    Surface on;
    QEvent::Type type;
    QPointF at; // in the client coordinates of the surface
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
};

constexpr Qt::MouseButtons Left = Qt::LeftButton;
constexpr Qt::MouseButtons Right = Qt::RightButton;
constexpr Qt::MouseButtons Both = Qt::LeftButton | Qt::RightButton;
constexpr Qt::MouseButtons Middle = Qt::MiddleButton;
constexpr Qt::MouseButtons NoButtons = Qt::NoButton;

MouseStep press(Surface on, QPointF at, Qt::MouseButton button) {
    return {on, QEvent::MouseButtonPress, at, button, button};
}
MouseStep move(Surface on, QPointF at, Qt::MouseButtons held) {
    return {on, QEvent::MouseMove, at, Qt::NoButton, held};
}
MouseStep release(Surface on, QPointF at, Qt::MouseButton button) {
    return {on, QEvent::MouseButtonRelease, at, button, Qt::NoButton};
}

// Palette clicks that choose a tile before the map is touched.
MouseStep choose(int x) {
    return press(Surface::Palet, {double(x), 8}, Qt::LeftButton);
}
MouseStep let(int x) {
    return release(Surface::Palet, {double(x), 8}, Qt::LeftButton);
}

struct MouseCase : test::NamedCase {
    std::vector<MouseStep> steps;
    std::vector<Cell> cells; // every other cell stays 0
    int currentTile;
    int shapeSelLeft;
    QPoint selCorner;
    QString label;
};

const QPoint SelAtStart(-16, 224);
const QString LabelAtStart = QStringLiteral("lblcoords");

const MouseCase MouseCases[] = {
    {"LeftClickAtTheTopLeftPaintsCell0_0",
     {choose(37), let(37), press(Surface::Map, {0, 0}, Qt::LeftButton)},
     {{0, 0, 2}},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"LeftClickAtTheBottomRightPaintsCell11_63",
     {choose(37), let(37), press(Surface::Map, {191, 1023}, Qt::LeftButton)},
     {{11, 63, 2}},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"LeftClickInColumn12PaintsNothing",
     {choose(37), let(37), press(Surface::Map, {192, 10}, Qt::LeftButton)},
     {},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"LeftClickBelowRow63PaintsNothing",
     {choose(37), let(37), press(Surface::Map, {10, 1024}, Qt::LeftButton)},
     {},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"DragAboveTheMapPaintsRow0UpTo15PixelsOut",
     {choose(37), let(37), press(Surface::Map, {40, 40}, Qt::LeftButton),
      move(Surface::Map, {40, -15}, Left), move(Surface::Map, {60, -16}, Left)},
     {{2, 2, 2}, {2, 0, 2}},
     2,
     32,
     {48, 4080},
     "X:3 Y:-1"},
    {"DragLeavingTheMap15PixelsToTheLeftStillPaintsColumn0",
     {choose(37), let(37), press(Surface::Map, {40, 5}, Qt::LeftButton),
      move(Surface::Map, {-15, 20}, Left)},
     {{2, 0, 2}, {0, 1, 2}},
     2,
     32,
     {4080, 16},
     "X:0 Y:1"},
    {"DragLeavingTheMap16PixelsToTheLeftPaintsNothing",
     {choose(37), let(37), press(Surface::Map, {40, 5}, Qt::LeftButton),
      move(Surface::Map, {-16, 20}, Left)},
     {{2, 0, 2}},
     2,
     32,
     {4080, 16},
     "X:-1 Y:1"},
    {"DragPaintsOnlyTheCellsUnderReportedPositions",
     {choose(85), let(85), press(Surface::Map, {0, 0}, Qt::LeftButton),
      move(Surface::Map, {100, 0}, Left), move(Surface::Map, {100, 300}, Left)},
     {{0, 0, 5}, {6, 0, 5}, {6, 18, 5}},
     5,
     80,
     {96, 288},
     "X:6 Y:18"},
    {"RightClickOnA5Picks5AndMovesTheMarkerTo80",
     {choose(85), let(85), press(Surface::Map, {20, 20}, Qt::LeftButton),
      release(Surface::Map, {20, 20}, Qt::LeftButton), choose(8), let(8),
      press(Surface::Map, {20, 20}, Qt::RightButton)},
     {{1, 1, 5}},
     5,
     80,
     SelAtStart,
     LabelAtStart},
    {"PickingTile12PutsTheMarkerBeyondThePalette",
     {choose(8), move(Surface::Palet, {200, 8}, Left), let(200),
      press(Surface::Map, {0, 0}, Qt::LeftButton), release(Surface::Map, {0, 0}, Qt::LeftButton),
      choose(8), let(8), press(Surface::Map, {3, 3}, Qt::RightButton)},
     {{0, 0, 12}},
     12,
     192,
     SelAtStart,
     LabelAtStart},
    {"RightDragPicksAtEachMove",
     {choose(85), let(85), press(Surface::Map, {0, 0}, Qt::LeftButton),
      release(Surface::Map, {0, 0}, Qt::LeftButton), choose(37), let(37),
      press(Surface::Map, {16, 16}, Qt::LeftButton),
      release(Surface::Map, {16, 16}, Qt::LeftButton),
      press(Surface::Map, {40, 40}, Qt::RightButton), move(Surface::Map, {0, 0}, Right)},
     {{0, 0, 5}, {1, 1, 2}},
     5,
     80,
     {0, 0},
     "X:0 Y:0"},
    {"BothButtonsPaintFirstThenPickWhatWasPainted",
     {choose(37), let(37), move(Surface::Map, {20, 20}, Both)},
     {{1, 1, 2}},
     2,
     32,
     {16, 16},
     "X:1 Y:1"},
    {"MiddleButtonOnThePaletteChoosesNothing",
     {choose(37), let(37), press(Surface::Palet, {100, 8}, Qt::MiddleButton),
      move(Surface::Palet, {120, 8}, Middle)},
     {},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"MiddleButtonOnTheMapOnlyMovesTheCursorAndLabel",
     {choose(37), let(37), press(Surface::Map, {20, 20}, Qt::MiddleButton),
      move(Surface::Map, {50, 40}, Middle)},
     {},
     2,
     32,
     {48, 32},
     "X:3 Y:2"},
    {"MoveWithNoButtonOnlyMovesTheCursorAndLabel",
     {choose(37), let(37), move(Surface::Map, {191, 1023}, NoButtons)},
     {},
     2,
     32,
     {176, 1008},
     "X:11 Y:63"},
    {"PointerAt20Point5Rounds20",
     {move(Surface::Map, {20.5, 40}, NoButtons)},
     {},
     0,
     0,
     {16, 32},
     "X:1 Y:2"},
    {"HalvesRoundToEven",
     {move(Surface::Map, {31.5, 47.5}, NoButtons)},
     {},
     0,
     0,
     {32, 48},
     "X:2 Y:3"},
    {"JustBelowAHalfRoundsDown",
     {move(Surface::Map, {47.49f, 15.5}, NoButtons)},
     {},
     0,
     0,
     {32, 16},
     "X:2 Y:1"},
    {"MinusFifteenPointFiveRoundsToMinus16SoColumnMinus1",
     {choose(37), let(37), press(Surface::Map, {40, 5}, Qt::LeftButton),
      move(Surface::Map, {-15.5, 20}, Left)},
     {{2, 0, 2}},
     2,
     32,
     {4080, 16},
     "X:-1 Y:1"},
    {"MinusSixteenPointFiveRoundsToMinus16NotMinus17",
     {move(Surface::Map, {-16.5, 47.5}, NoButtons)},
     {},
     0,
     0,
     {4080, 48},
     "X:-1 Y:3"},
    {"NegativePointerDuringADragCountsAsColumn0",
     {choose(37), let(37), press(Surface::Map, {40, 5}, Qt::LeftButton),
      move(Surface::Map, {-3, 5}, Left)},
     {{2, 0, 2}, {0, 0, 2}},
     2,
     32,
     {4080, 0},
     "X:0 Y:0"},
    {"PaletteClickAt37ChoosesTile2", {choose(37)}, {}, 2, 32, SelAtStart, LabelAtStart},
    {"PaletteRightClickChoosesToo",
     {press(Surface::Palet, {100, 8}, Qt::RightButton)},
     {},
     6,
     96,
     SelAtStart,
     LabelAtStart},
    {"PaletteDragTo250ChoosesTile15",
     {choose(8), move(Surface::Palet, {250, 8}, Left)},
     {},
     15,
     240,
     SelAtStart,
     LabelAtStart},
    {"PaletteDragTo256ChoosesNothing",
     {choose(37), move(Surface::Palet, {256, 8}, Left)},
     {},
     2,
     32,
     SelAtStart,
     LabelAtStart},
    {"PaletteDragLeftBy15StillChoosesTile0",
     {choose(37), move(Surface::Palet, {-15, 8}, Left)},
     {},
     0,
     0,
     SelAtStart,
     LabelAtStart},
    {"PaletteDragLeftBy16ChoosesNothing",
     {choose(37), move(Surface::Palet, {-16, 8}, Left)},
     {},
     2,
     32,
     SelAtStart,
     LabelAtStart},
};

class frmMorvaneMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(frmMorvaneMouseTest, Steps) {
    const MouseCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxWidget* map = session.box("Map");
    QWidget* surfaces[] = {map->clientArea(), session.box("Palet")->clientArea()};

    for (const MouseStep& step : c.steps) {
        test::sendToWidget(surfaces[static_cast<int>(step.on)], step.type, step.at, step.button,
                           step.buttons);
    }

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(map->hdc().image(), test::mapImageWith(c.cells));
    EXPECT_EQ(form.currentTile(), c.currentTile);
    EXPECT_EQ(session.shape("ShapeSel")->pos(), QPoint(c.shapeSelLeft, 0));
    EXPECT_EQ(session.shape("sel")->pos(), c.selCorner);
    EXPECT_EQ(session.control<QLabel>("lblCoords")->text(), c.label);
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneMouseTest, ::testing::ValuesIn(MouseCases),
                         test::caseName<MouseCase>);

// The same editing through the window, as the window system delivers it: a paint shows on the
// screen at once, and a drag keeps painting when the pointer leaves the map.
TEST(frmMorvaneMouseWindowTest, PaintingThroughTheWindowShowsOnTheScreen) {
    EditorSession session;
    frmMorvane& form = session.open();
    QWidget* window = session.windowWidget();
    QWidget* view = session.box("Holder")->clientArea();
    QWidget* palette = session.box("Palet")->clientArea();
    auto inWindow = [&](QWidget* widget, QPoint at) { return QPointF(widget->mapTo(window, at)); };

    test::sendToWindow(window, QEvent::MouseButtonPress, inWindow(palette, {20, 8}), Qt::LeftButton,
                       Left);
    test::sendToWindow(window, QEvent::MouseButtonRelease, inWindow(palette, {20, 8}),
                       Qt::LeftButton, NoButtons);
    test::sendToWindow(window, QEvent::MouseButtonPress, inWindow(view, {40, 36}), Qt::LeftButton,
                       Left);
    test::sendToWindow(window, QEvent::MouseMove, inWindow(view, {-10, 100}), Qt::NoButton, Left);
    test::sendToWindow(window, QEvent::MouseButtonRelease, inWindow(view, {-10, 100}),
                       Qt::LeftButton, NoButtons);

    test::expectCells(form.tileMap(), {{2, 2, 1}, {0, 6, 1}});
    QImage expected = test::mapImageWith({{2, 2, 1}, {0, 6, 1}}).copy(0, 0, 192, 256);
    // The cursor square went with the pointer to the left of the map, out of sight.
    test::expectSameImage(test::onScreen(view), expected);
}

} // namespace
} // namespace morvane
