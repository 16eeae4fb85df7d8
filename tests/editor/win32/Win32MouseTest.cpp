// Mouse editing in the Win32 window: the shared table of steps, each sent to the map or the
// palette as the system sends mouse messages. The system reports whole pixels; steps at a
// fraction of a pixel go to the handlers themselves, as only they can receive one.
#include "Win32TestSupport.h"
#include "cases/MouseCases.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <windowsx.h>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;

WPARAM keysHeld(int held) {
    return ((held & Left) ? MK_LBUTTON : 0) | ((held & Right) ? MK_RBUTTON : 0) |
           ((held & Middle) ? MK_MBUTTON : 0);
}

UINT messageFor(const MouseStep& step) {
    switch (step.action) {
    case Action::Press:
        return step.button == Left    ? WM_LBUTTONDOWN
               : step.button == Right ? WM_RBUTTONDOWN
                                      : WM_MBUTTONDOWN;
    case Action::Release:
        return step.button == Left    ? WM_LBUTTONUP
               : step.button == Right ? WM_RBUTTONUP
                                      : WM_MBUTTONUP;
    case Action::Move:
        break;
    }
    return WM_MOUSEMOVE;
}

bool wholePixels(const MouseStep& step) {
    return std::floor(step.x) == step.x && std::floor(step.y) == step.y;
}

void callHandler(frmMorvane& form, const MouseStep& step) {
    const bool onMap = step.on == Surface::Map;
    switch (step.action) {
    case Action::Press:
        onMap ? form.Map_MouseDown(step.button, 0, step.x, step.y)
              : form.Palet_MouseDown(step.button, 0, step.x, step.y);
        break;
    case Action::Move:
        onMap ? form.Map_MouseMove(step.held, 0, step.x, step.y)
              : form.Palet_MouseMove(step.held, 0, step.x, step.y);
        break;
    case Action::Release:
        break;
    }
}

class Win32MouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(Win32MouseTest, Steps) {
    const MouseCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND surfaces[] = {session.windowOf("Map"), session.windowOf("Palet")};

    for (const MouseStep& step : c.steps) {
        const HWND surface = surfaces[static_cast<int>(step.on)];
        if (wholePixels(step)) {
            SendMessageW(surface, messageFor(step), keysHeld(step.held),
                         test::pointAt(static_cast<int>(step.x), static_cast<int>(step.y)));
        } else {
            callHandler(form, step);
        }
    }
    session.pumpAll();

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(test::backingImage(session.box("Map")), test::mapImageWith(c.cells));
    EXPECT_EQ(form.currentTile(), c.currentTile);
    EXPECT_EQ(session.shape("ShapeSel").bounds.left, c.shapeSelLeft);
    EXPECT_EQ(session.shape("ShapeSel").bounds.top, 0);
    EXPECT_EQ(session.shape("sel").bounds.left, c.selLeft);
    EXPECT_EQ(session.shape("sel").bounds.top, c.selTop);
    EXPECT_EQ(session.text("lblCoords"), c.label);
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32MouseTest, ::testing::ValuesIn(MouseCases),
                         test::caseName<MouseCase>);

// A press takes the mouse: moves keep coming to the map while the button is held, wherever the
// pointer goes, and stop once it is let go.
TEST(Win32MouseCaptureTest, APressOnTheMapHoldsTheMouseUntilTheLastButtonIsLetGo) {
    EditorSession session;
    session.open();
    const HWND map = session.windowOf("Map");
    SendMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(40, 40));
    EXPECT_EQ(GetCapture(), map);
    SendMessageW(map, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, test::pointAt(40, 40));
    SendMessageW(map, WM_LBUTTONUP, MK_RBUTTON, test::pointAt(40, 40));
    EXPECT_EQ(GetCapture(), map) << "the right button is still held";
    SendMessageW(map, WM_RBUTTONUP, 0, test::pointAt(40, 40));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A move message that moved nothing is not passed on: with the palette's choice changed in
// between, a repeated move would paint the new tile.
TEST(Win32MouseCaptureTest, AMoveMessageThatMovedNothingChangesNothing) {
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND map = session.windowOf("Map");
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(20, 20));
    ASSERT_EQ(form.tileMap().get(1, 1), 0);
    form.Palet_MouseDown(1, 0, 40, 8);
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(20, 20));
    EXPECT_EQ(form.tileMap().get(1, 1), 0);
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(21, 20));
    EXPECT_EQ(form.tileMap().get(1, 1), 2);
}

// Painting shows on the screen at once, and the cursor square goes with the pointer.
TEST(Win32MouseCaptureTest, PaintingShowsOnTheScreen) {
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND map = session.windowOf("Map");
    SendMessageW(session.windowOf("Palet"), WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(20, 8));
    SendMessageW(session.windowOf("Palet"), WM_LBUTTONUP, 0, test::pointAt(20, 8));
    SendMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(40, 36));
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(-10, 100));
    SendMessageW(map, WM_LBUTTONUP, 0, test::pointAt(-10, 100));
    session.pumpAll();

    test::expectCells(form.tileMap(), {{2, 2, 1}, {0, 6, 1}});
    // The cursor square went with the pointer to the left of the map, out of sight.
    test::expectSameImage(test::onScreen(session.windowOf("Holder")),
                          test::mapImageWith({{2, 2, 1}, {0, 6, 1}}).copy(0, 0, 192, 256));
}

} // namespace
} // namespace morvane
