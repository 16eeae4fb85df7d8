// The keyboard on every toolkit, as the keyboard sends its keys: the focus starts on the scroll
// bar, Tab and Backtab go through the controls that take it in tab index order, a control reached
// with Tab shows a cue, a click on the map or the palette leaves the focus where it was, the keys
// scroll, Ctrl+A selects a field's text, the focus comes back after a message box, and Return,
// Enter and Space press the focused button only.
#include "CaseName.h"
#include "ExpectedMap.h"
#include "UserDialogs.h"
#include "WindowDriver.h"
#include "cases/LevelFiles.h"
#include "frmMorvane.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::Key;
using test::WindowDriver;

TEST(WindowKeyboardTest, TheScrollBarHasTheFocusFirst) {
    WindowDriver window;
    window.openActive();
    EXPECT_EQ(window.focused(), "ScrollBar");
}

// The picture boxes and the label, which have no use for the keyboard, are passed by.
TEST(WindowKeyboardTest, TabGoesThroughTheControlsThatTakeTheFocusInOrder) {
    WindowDriver window;
    window.openActive();
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        window.key(Key::Tab);
        seen.push_back(window.focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"cmdLoad", "cmdSave", "txtLvl", "txtDir", "cmdClear",
                                              "ScrollBar", "cmdLoad"}));
}

TEST(WindowKeyboardTest, BacktabGoesTheOtherWay) {
    WindowDriver window;
    window.openActive();
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        window.key(Key::Backtab);
        seen.push_back(window.focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"cmdClear", "txtDir", "txtLvl", "cmdSave", "cmdLoad",
                                              "ScrollBar", "cmdClear"}));
}

TEST(WindowKeyboardTest, AClickOnTheMapOrThePaletteLeavesTheFocusWhereItWas) {
    WindowDriver window;
    window.openActive();
    for (const char* focus : {"ScrollBar", "txtLvl"}) {
        window.focus(focus);
        for (const Surface surface : {Surface::Map, Surface::Palet}) {
            window.mouseThroughWindow(press(surface, 20, 8, Left));
            window.mouseThroughWindow(release(surface, 20, 8, Left));
            window.settle();
            EXPECT_EQ(window.focused(), focus) << (surface == Surface::Map ? "Map" : "Palet");
        }
    }
}

// Each key moves the value as far as the arrows, the track and the thumb would.
TEST(WindowKeyboardTest, KeysMoveTheViewWhileTheScrollBarHasTheFocus) {
    WindowDriver window;
    window.openActive();
    std::vector<int> values;
    std::vector<int> mapTops;
    for (const Key key : {Key::Down, Key::PageDown, Key::End, Key::PageUp}) {
        window.key(key);
        values.push_back(window.scrollValue());
        mapTops.push_back(window.placement("Map").top);
        EXPECT_EQ(window.placement("Map").left, 0);
    }
    EXPECT_EQ(values, (std::vector<int>{32, 288, 768, 512}));
    EXPECT_EQ(mapTops, (std::vector<int>{-32, -288, -768, -512}));
}

class WindowFocusCueTest : public ::testing::TestWithParam<const char*> {};

// Tab brings the focus to the control, then takes it on to the next.
TEST_P(WindowFocusCueTest, AControlFocusedByTheKeyboardLooksDifferent) {
    const char* name = GetParam();
    WindowDriver window;
    window.openActive();
    window.holdTheCaretStill();
    // A folder short enough to show whole, wherever the field's caret has been.
    window.setText("txtDir", "/");
    const test::Image beforeAnyKey = window.painted(name);
    for (int i = 0; i < 6 && (i == 0 || window.focused() != name); ++i) {
        window.key(Key::Tab);
    }
    ASSERT_EQ(window.focused(), name);
    const test::Image withFocus = window.painted(name);
    window.key(Key::Tab);
    ASSERT_NE(window.focused(), name);
    const test::Image withoutFocus = window.painted(name);
    EXPECT_NE(withFocus.pixels, withoutFocus.pixels);
    // Before the keyboard is used, a control shows no cue, even the one with the focus, but
    // where the system shows the scroll bar's focus from the start.
    if (std::string(name) == "ScrollBar" && window.focusShownFromTheStart()) {
        EXPECT_EQ(beforeAnyKey.pixels, withFocus.pixels);
    } else {
        EXPECT_EQ(beforeAnyKey.pixels, withoutFocus.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(FocusTakers, WindowFocusCueTest,
                         ::testing::Values("ScrollBar", "cmdLoad", "cmdSave", "txtLvl", "txtDir",
                                           "cmdClear"),
                         [](const auto& info) { return std::string(info.param); });

struct SelectAllCase : test::NamedCase {
    const char* field;
    const char* typed;
};

const SelectAllCase SelectAllCases[] = {
    {{"Level"}, "txtLvl", "7"},
    {{"Folder"}, "txtDir", "x"},
};

class WindowSelectAllTest : public ::testing::TestWithParam<SelectAllCase> {};

// With the caret after the first character, Ctrl+A selects the whole text, so what is typed
// next replaces it.
TEST_P(WindowSelectAllTest, CtrlASelectsTheWholeTextAndTypesNothing) {
    const SelectAllCase& c = GetParam();
    WindowDriver window;
    window.openActive();
    window.typeInto(c.field, 1, "");
    window.ctrlKey('A');
    window.type(c.typed);
    EXPECT_EQ(window.text(c.field), c.typed);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSelectAllTest, ::testing::ValuesIn(SelectAllCases),
                         test::caseName<SelectAllCase>);

struct BoxFocusCase : test::NamedCase {
    const char* focus;
    WindowDriver::BoxButton answer; // Ok answers an error message, Yes and No the Clear question
};

const BoxFocusCase BoxFocusCases[] = {
    {{"ClearAnsweredYes"}, "cmdClear", WindowDriver::BoxButton::Yes},
    {{"ClearAnsweredNo"}, "cmdClear", WindowDriver::BoxButton::No},
    {{"ErrorAfterLoad"}, "cmdLoad", WindowDriver::BoxButton::Ok},
    {{"ErrorAfterTypingTheLevel"}, "txtLvl", WindowDriver::BoxButton::Ok},
};

class WindowBoxFocusTest : public ::testing::TestWithParam<BoxFocusCase> {};

// Without it the window itself would have the keyboard, and Enter or Space would do nothing.
TEST_P(WindowBoxFocusTest, TheControlThatHadTheKeyboardHasItAgainOnceTheBoxIsAnswered) {
    const BoxFocusCase& c = GetParam();
    WindowDriver window;
    frmMorvane& form = window.openWithSystemDialogs();
    window.focus(c.focus);
    ASSERT_EQ(window.focused(), c.focus);
    window.answerNextBox(c.answer);

    if (c.answer == WindowDriver::BoxButton::Ok) {
        systemDialogs().showError(form.window(), "Could not load C:\\junk\\map0.z80");
    } else {
        systemDialogs().askYesNo(form.window(), "Warning!", "Clear!  Are you sure?");
    }
    window.settle();

    EXPECT_EQ(window.boxesAnswered(), 1);
    EXPECT_EQ(window.focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowBoxFocusTest, ::testing::ValuesIn(BoxFocusCases),
                         test::caseName<BoxFocusCase>);

struct RefocusCase : test::NamedCase {
    const char* focus;
    WindowDriver::Away away;
};

const RefocusCase RefocusCases[] = {
    {{"AfterAnotherWindow"}, "cmdClear", WindowDriver::Away::AnotherWindow},
    {{"AfterMinimizeAndRestore"}, "txtDir", WindowDriver::Away::Minimized},
    {{"AfterMinimizeAndRestoreOnTheScrollBar"}, "ScrollBar", WindowDriver::Away::Minimized},
};

class WindowRefocusTest : public ::testing::TestWithParam<RefocusCase> {};

TEST_P(WindowRefocusTest, TheControlThatHadTheKeyboardGetsItBack) {
    const RefocusCase& c = GetParam();
    WindowDriver window;
    window.openActive();
    window.focus(c.focus);
    ASSERT_EQ(window.focused(), c.focus);
    std::string focusedWhileAway;
    window.leaveAndComeBack(c.away, [&] { focusedWhileAway = window.focused(); });
    // Another window takes the keyboard; some systems leave it with a minimized window.
    if (c.away == WindowDriver::Away::AnotherWindow) {
        EXPECT_NE(focusedWhileAway, c.focus);
    }
    EXPECT_EQ(window.focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowRefocusTest, ::testing::ValuesIn(RefocusCases),
                         test::caseName<RefocusCase>);

TEST(WindowRefocusTest, SpaceThenPressesTheButtonAgain) {
    WindowDriver window;
    window.openActive();
    window.focus("cmdClear");
    window.leaveAndComeBack(WindowDriver::Away::Minimized, [] {});
    window.key(Key::Space);
    EXPECT_EQ(window.dialogs().questions.size(), 1U);
}

struct PressCase : test::NamedCase {
    const char* focus;
    Key key;
    // What the key does: loads level 4, saves the empty map over it, or asks to clear.
    bool loads;
    bool saves;
    bool asks;
};

const PressCase PressCases[] = {
    {{"LoadReturn"}, "cmdLoad", Key::Return, true, false, false},
    {{"LoadEnter"}, "cmdLoad", Key::Enter, true, false, false},
    {{"LoadSpace"}, "cmdLoad", Key::Space, true, false, false},
    {{"SaveReturn"}, "cmdSave", Key::Return, false, true, false},
    {{"SaveEnter"}, "cmdSave", Key::Enter, false, true, false},
    {{"SaveSpace"}, "cmdSave", Key::Space, false, true, false},
    {{"ClearReturn"}, "cmdClear", Key::Return, false, false, true},
    {{"ClearEnter"}, "cmdClear", Key::Enter, false, false, true},
    {{"ClearSpace"}, "cmdClear", Key::Space, false, false, true},
    {{"ReturnInTheLevelField"}, "txtLvl", Key::Return, false, false, false},
    {{"ReturnInTheDirectoryField"}, "txtDir", Key::Return, false, false, false},
    {{"ReturnOnTheScrollBar"}, "ScrollBar", Key::Return, false, false, false},
};

class WindowKeyPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(WindowKeyPressTest, PressesTheFocusedButtonOnly) {
    const PressCase& c = GetParam();
    WindowDriver window;
    test::putFile(window.levelFolder() + "map4.z80", ThreeFives);
    frmMorvane& form = window.openActive();
    window.setText("txtDir", window.levelFolder());
    window.setText("txtLvl", "4");
    window.dialogs().answer = false;
    window.focus(c.focus);
    ASSERT_EQ(window.focused(), c.focus);

    window.key(c.key);

    test::expectCells(form.tileMap(), c.loads ? ThreeFivesCells : std::vector<Cell>{});
    // Saved, the empty map replaces the level's file.
    EXPECT_EQ(test::filesIn(window.levelFolder())["map4.z80"],
              c.saves ? zeroRuns(48) + ",$FF\r\n" : ThreeFives);
    EXPECT_EQ(window.dialogs().questions.size(), c.asks ? 1u : 0u);
    EXPECT_TRUE(window.dialogs().errors.empty());
    EXPECT_EQ(window.focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowKeyPressTest, ::testing::ValuesIn(PressCases),
                         test::caseName<PressCase>);

} // namespace
} // namespace morvane
