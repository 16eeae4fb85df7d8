// What a Windows user expects of the window beyond its own handlers: AltGr is not Ctrl+A in a
// field, and the keyboard comes back to its control when the system's activation messages come
// back. The wheel, the accessible names and the focus after another window or a minimize are
// tested for every toolkit in WindowWheelTest.cpp, WindowLayoutTest.cpp and
// WindowKeyboardTest.cpp.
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

void deactivatedAndActivated(HWND form) {
    SendMessageW(form, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);
    SendMessageW(form, WM_ACTIVATE, WA_ACTIVE, 0);
}

// Another window and minimizing are tested for every toolkit in WindowKeyboardTest.cpp.
const RefocusCase RefocusCases[] = {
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

} // namespace
} // namespace morvane
