// The keyboard in the Win32 window, through the dialog keys of the message loop: the Tab order,
// Enter and Space on a focused push button, and the cue each focused control shows.
#include "Win32TestSupport.h"
#include "cases/LevelFiles.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;

std::string focusName() {
    const ControlNative* focused = controlOf(GetFocus());
    return focused ? focused->name : "(none)";
}

void press(EditorSession& session, UINT key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    session.pumpAll();
}

void setShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Tab passes by the picture boxes and the label, which have no use for the keyboard, and keeps
// the tab index order for the rest.
TEST(Win32KeyboardTest, TabGoesThroughTheControlsThatTakeTheKeyboardInTabIndexOrder) {
    EditorSession session;
    session.open();
    std::vector<std::string> seen = {focusName()};
    for (int i = 0; i < 6; ++i) {
        press(session, VK_TAB);
        seen.push_back(focusName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ScrollBar", "cmdLoad", "cmdSave", "txtLvl", "txtDir",
                                              "cmdClear", "ScrollBar"}));

    setShift(true);
    press(session, VK_TAB);
    setShift(false);
    EXPECT_EQ(focusName(), "cmdClear");
}

TEST(Win32KeyboardTest, AClickOnTheMapOrThePaletteLeavesTheFocusWhereItWas) {
    EditorSession session;
    session.open();
    SetFocus(session.windowOf("txtLvl"));
    for (const char* surface : {"Map", "Palet"}) {
        SendMessageW(session.windowOf(surface), WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(5, 5));
        SendMessageW(session.windowOf(surface), WM_LBUTTONUP, 0, test::pointAt(5, 5));
        session.pumpAll();
        EXPECT_EQ(focusName(), "txtLvl") << surface;
    }
}

struct KeyCase : test::NamedCase {
    const char* focus;
    UINT key;
    bool loads;
    bool saves;
    bool asks;
};

class Win32ButtonKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Win32ButtonKeyTest, PressesTheFocusedButtonOnly) {
    const KeyCase& c = GetParam();
    EditorSession session;
    test::writeFile(session.levelPath("map4.z80"), ThreeFives);
    frmMorvane& form = session.open();
    session.setText("txtDir", session.levelFolder());
    session.setText("txtLvl", "4");
    session.dialogs.answer = false;
    SetFocus(session.windowOf(c.focus));

    press(session, c.key);

    test::expectCells(form.tileMap(), c.loads ? ThreeFivesCells : std::vector<Cell>{});
    // Saved, the empty map replaces the level's file.
    EXPECT_EQ(test::folderContents(session.levelFolder())["map4.z80"],
              c.saves ? zeroRuns(48) + ",$FF\r\n" : ThreeFives);
    EXPECT_EQ(session.dialogs.questions.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(focusName(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Win32ButtonKeyTest,
    ::testing::Values(KeyCase{"EnterOnLoad", "cmdLoad", VK_RETURN, true, false, false},
                      KeyCase{"SpaceOnLoad", "cmdLoad", VK_SPACE, true, false, false},
                      KeyCase{"EnterOnSave", "cmdSave", VK_RETURN, false, true, false},
                      KeyCase{"SpaceOnSave", "cmdSave", VK_SPACE, false, true, false},
                      KeyCase{"EnterOnClear", "cmdClear", VK_RETURN, false, false, true},
                      KeyCase{"SpaceOnClear", "cmdClear", VK_SPACE, false, false, true},
                      KeyCase{"EnterInTheLevelFieldPressesNothing", "txtLvl", VK_RETURN, false,
                              false, false},
                      KeyCase{"EnterInTheDirectoryFieldPressesNothing", "txtDir", VK_RETURN, false,
                              false, false}),
    test::caseName<KeyCase>);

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
