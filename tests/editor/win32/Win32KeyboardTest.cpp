// What Win32 adds to the keyboard, tested for every toolkit in WindowKeyboardTest.cpp: the cue
// each control reached with Tab shows.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;

void press(EditorSession& session, UINT key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    session.pumpAll();
}

// A control reached with the keyboard looks different from the same control without the focus.
class Win32FocusCueTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Win32FocusCueTest, ShowsWhileTheControlHasTheFocus) {
    const char* name = GetParam();
    EditorSession session;
    session.open();
    const HWND control = session.windowOf(name);
    SetFocus(session.windowOf("txtDir"));
    session.pumpAll();
    const test::Image without = test::onScreen(control);
    // Reached with Tab, as a keyboard user reaches it.
    while (GetFocus() != control) {
        press(session, VK_TAB);
    }
    const test::Image with = test::onScreen(control);
    EXPECT_NE(with.pixels, without.pixels);
}

INSTANTIATE_TEST_SUITE_P(Controls, Win32FocusCueTest,
                         ::testing::Values("ScrollBar", "cmdLoad", "cmdSave", "cmdClear"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace morvane
