// What a Windows user expects of the window beyond its own handlers: AltGr is not Ctrl+A in a
// field, and the keyboard comes back to its control when the window is active again. The wheel
// and the controls' accessible names are tested for every toolkit in WindowWheelTest.cpp and
// WindowLayoutTest.cpp.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::EditorSession;
using test::operator<<;

void setKeys(const std::vector<int>& keys, bool down) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (int key : keys) {
        state[key] = down ? 0x80 : 0;
    }
    SetKeyboardState(state);
}

// Ctrl with Alt is AltGr on many keyboards: a character, not a command. (Ctrl+A itself is tested
// for every toolkit in WindowKeyboardTest.cpp.) The key goes through the message loop's
// translation, as typed keys do.
TEST(Win32SelectAllTest, AltGrAIsNotSelectAll) {
    EditorSession session;
    session.open();
    const HWND field = session.windowOf("txtLvl");
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 1, 1);
    setKeys({VK_CONTROL, VK_MENU}, true);
    PostMessageW(field, WM_KEYDOWN, 'A', 1);
    PostMessageW(field, WM_KEYUP, 'A', 0xC0000001);
    session.pumpAll();
    setKeys({VK_CONTROL, VK_SHIFT, VK_MENU}, false);
    PostMessageW(field, WM_CHAR, L'7', 1);
    session.pumpAll();
    EXPECT_EQ(session.text("txtLvl"), "07");
}

std::string focusName() {
    const ControlNative* focused = controlOf(GetFocus());
    return focused ? focused->name : "(none)";
}

struct RefocusCase {
    const char* name;
    const char* focus;
    void (*leaveAndComeBack)(HWND form);
};

void anotherWindowActivated(HWND form) {
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    SetFocus(other);
    DestroyWindow(other);
    SetActiveWindow(form);
}

// As the minimize button, the task bar or the window manager asks it.
void minimizedAndRestored(HWND form) {
    SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageW(form, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void deactivatedAndActivated(HWND form) {
    SendMessageW(form, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);
    SendMessageW(form, WM_ACTIVATE, WA_ACTIVE, 0);
}

const RefocusCase RefocusCases[] = {
    {"AfterAnotherWindow", "cmdClear", anotherWindowActivated},
    {"AfterMinimizeAndRestore", "txtDir", minimizedAndRestored},
    {"AfterMinimizeAndRestoreOnTheScrollBar", "ScrollBar", minimizedAndRestored},
    {"AfterActivateMessages", "cmdSave", deactivatedAndActivated},
};

class Win32RefocusTest : public ::testing::TestWithParam<RefocusCase> {};

TEST_P(Win32RefocusTest, TheControlThatHadTheKeyboardGetsItBack) {
    const RefocusCase& c = GetParam();
    EditorSession session;
    session.open();
    SetFocus(session.windowOf(c.focus));
    session.pumpAll();
    c.leaveAndComeBack(session.formWindow());
    session.pumpAll();
    EXPECT_EQ(focusName(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32RefocusTest, ::testing::ValuesIn(RefocusCases),
                         test::caseName<RefocusCase>);

TEST(Win32RefocusTest, SpaceThenPressesTheButtonAgain) {
    EditorSession session;
    session.open();
    SetFocus(session.windowOf("cmdClear"));
    minimizedAndRestored(session.formWindow());
    session.pumpAll();
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 0xC0000001);
    session.pumpAll();
    EXPECT_EQ(session.dialogs.questions.size(), 1U);
}

} // namespace
} // namespace morvane
