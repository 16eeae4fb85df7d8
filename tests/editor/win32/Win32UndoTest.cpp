// What Win32 adds to undo and redo, tested for every toolkit in WindowUndoTest.cpp: Ctrl+Z in a
// text field is the edit control's own, as the key presses the system sends, through the
// program's message loop.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;

class FieldSession : public EditorSession {
public:
    // A press of Ctrl and the letter where the focus is.
    void ctrl(UINT letter, bool shift = false) {
        const test::HeldKeys held(shift);
        PostMessageW(GetFocus(), WM_KEYDOWN, letter, 1);
        PostMessageW(GetFocus(), WM_KEYUP, letter, 0xC0000001);
        pumpAll();
    }

    void press(const char* box, int x, int y) {
        SendMessageW(windowOf(box), WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(x, y));
        SendMessageW(windowOf(box), WM_LBUTTONUP, 0, test::pointAt(x, y));
        pumpAll();
    }
};

// In a text field, Ctrl+Z is the edit control's own: it undoes the typing, not the map.
TEST(Win32UndoFieldTest, CtrlZInATextFieldUndoesItsTyping) {
    FieldSession session;
    frmMorvane& form = session.open();
    session.setText("txtDir", session.levelFolder());
    session.press("Palet", 3 * 16 + 8, 8); // tile 3
    session.press("Map", 8, 8);            // cell (0, 0)
    const HWND level = session.windowOf("txtLvl");
    SetFocus(level);
    SendMessageW(level, EM_SETSEL, 1, 1);
    for (const wchar_t typed : {L'2', L'5'}) {
        PostMessageW(level, WM_CHAR, typed, 1);
    }
    session.pumpAll();
    ASSERT_EQ(session.text("txtLvl"), "025");

    session.ctrl('Z');
    EXPECT_EQ(session.text("txtLvl"), "0");
    session.ctrl('Y');
    session.ctrl('Z', true);
    test::expectCells(form.tileMap(), {{0, 0, 3}});

    SetFocus(session.windowOf("ScrollBar"));
    session.ctrl('Z');
    test::expectCells(form.tileMap(), {});
}

} // namespace
} // namespace morvane
