// What the Win32 window adds to mouse editing, tested for every toolkit in WindowMouseTest.cpp:
// the map holds the mouse while a button is down, and a move that moved nothing does nothing.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;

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

} // namespace
} // namespace morvane
