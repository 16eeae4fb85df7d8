// What Win32 adds to undo and redo, tested for every toolkit in WindowUndoTest.cpp: Ctrl+Z in a
// text field is the edit control's own, as the key presses the system sends, through the
// program's message loop.
#include "Win32TestSupport.h"
#include "cases/LevelFiles.h"
#include "cases/UndoCases.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;

// Ctrl, and Shift with it or not, held while the keys are handled.
class HeldKeys {
public:
    explicit HeldKeys(bool shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    ~HeldKeys() {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
        SetKeyboardState(keys);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
};

class UndoSession : public EditorSession {
public:
    frmMorvane& openHere() {
        frmMorvane& form = open();
        setText("txtDir", levelFolder());
        return form;
    }

    // A press of Ctrl and the letter where the focus is; repeated, as when held down.
    void ctrl(UINT letter, bool shift = false, bool repeated = false) {
        const HeldKeys held(shift);
        PostMessageW(GetFocus(), WM_KEYDOWN, letter, repeated ? 0x40000001 : 1);
        PostMessageW(GetFocus(), WM_KEYUP, letter, 0xC0000001);
        pumpAll();
    }

    void mouse(const char* box, UINT message, WPARAM keys, const Cell& cell) {
        SendMessageW(windowOf(box), message, keys,
                     test::pointAt(16 * cell.column + 8, 16 * cell.row + 8));
    }

    void stroke(const std::vector<Cell>& cells, bool right) {
        const WPARAM button = right ? MK_RBUTTON : MK_LBUTTON;
        mouse("Map", right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, button, cells.front());
        for (const Cell& cell : cells) {
            mouse("Map", WM_MOUSEMOVE, button, cell);
        }
        mouse("Map", right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, cells.back());
        pumpAll();
    }

    void run(const std::string& word) {
        const std::string rest = word.substr(1);
        switch (word[0]) {
        case 't':
            mouse("Palet", WM_LBUTTONDOWN, MK_LBUTTON, {std::stoi(rest), 0, 0});
            mouse("Palet", WM_LBUTTONUP, 0, {std::stoi(rest), 0, 0});
            break;
        case 'c':
        case 'd':
        case 'p':
            stroke(cellsOf(word), word[0] == 'p');
            break;
        case 'C':
            dialogs.answer = rest == "+";
            click("cmdClear");
            break;
        case 'L':
            setText("txtLvl", rest);
            click("cmdLoad");
            break;
        case '^':
            ctrl(static_cast<UINT>(word.back()), rest.front() == '+');
            break;
        default:
            ADD_FAILURE() << "no such word: " << word;
        }
        pumpAll();
    }
};

// In a text field, Ctrl+Z is the edit control's own: it undoes the typing, not the map.
TEST(Win32UndoFieldTest, CtrlZInATextFieldUndoesItsTyping) {
    UndoSession session;
    frmMorvane& form = session.openHere();
    session.run("t3");
    session.run("c0,0");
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
