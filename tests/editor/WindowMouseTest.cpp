// Mouse editing on every toolkit: painting and picking on the map, choosing on the palette, the
// cursor square and the coordinates label, from the shared table of steps.
#include "CaseName.h"
#include "ExpectedMap.h"
#include "WindowDriver.h"
#include "cases/MouseCases.h"
#include "frmMorvane.h"

#include <gtest/gtest.h>
#include <ostream>

namespace morvane {
namespace {

using namespace test::cases;
using test::WindowDriver;

class WindowMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(WindowMouseTest, Steps) {
    const MouseCase& c = GetParam();
    WindowDriver window;
    frmMorvane& form = window.open();
    for (const MouseStep& step : c.steps) {
        window.mouse(step);
    }
    window.settle();

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith(c.cells));
    EXPECT_EQ(form.currentTile(), c.currentTile);
    EXPECT_EQ(window.placement("ShapeSel").left, c.shapeSelLeft);
    EXPECT_EQ(window.placement("ShapeSel").top, 0);
    EXPECT_EQ(window.placement("sel").left, c.selLeft);
    EXPECT_EQ(window.placement("sel").top, c.selTop);
    EXPECT_EQ(window.text("lblCoords"), c.label);
    EXPECT_TRUE(window.dialogs().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowMouseTest, ::testing::ValuesIn(MouseCases),
                         test::caseName<MouseCase>);

// The same editing as the window system delivers it: a paint shows on the screen at once, and
// a drag keeps painting when the pointer leaves the map.
TEST(WindowMouseThroughTheWindowTest, PaintingShowsOnTheScreen) {
    WindowDriver window;
    frmMorvane& form = window.open();
    window.mouseThroughWindow(press(Surface::Palet, 20, 8, Left));
    window.mouseThroughWindow(release(Surface::Palet, 20, 8, Left));
    window.mouseThroughWindow(press(Surface::Map, 40, 36, Left));
    window.mouseThroughWindow(move(Surface::Map, -10, 100, Left));
    window.mouseThroughWindow(release(Surface::Map, -10, 100, Left));
    window.settle();

    test::expectCells(form.tileMap(), {{2, 2, 1}, {0, 6, 1}});
    // The cursor square went with the pointer to the left of the map, out of sight.
    test::expectSameImage(window.onScreen("Holder"),
                          test::mapImageWith({{2, 2, 1}, {0, 6, 1}}).copy(0, 0, 192, 256));
}

} // namespace
} // namespace morvane
