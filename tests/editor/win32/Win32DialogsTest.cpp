// The system's message boxes behind the window's dialogs: the Clear question and the error
// message, seen from a hook as each box opens, then answered from there.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::EditorSession;
using test::operator<<;

// What a message box showed when it opened.
struct SeenBox {
    std::string title;
    std::vector<std::string> texts;
    std::vector<int> buttons;
    int defaultButton = 0; // drawn as the default, so Enter presses it
    int focusedButton = 0;
    bool icon = false;
    bool ownerDisabled = false;
};

std::string windowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return utf8Of(text);
}

// Answers the next message box of this thread with `answer`, after noting what it showed.
class BoxAnswerer {
public:
    BoxAnswerer(HWND owner, int answer) : owner(owner), answer(answer) {
        current = this;
        hook = SetWindowsHookExW(WH_CBT, onEvent, nullptr, GetCurrentThreadId());
    }
    ~BoxAnswerer() {
        UnhookWindowsHookEx(hook);
        current = nullptr;
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    SeenBox seen;
    int boxes = 0;

private:
    // The box is looked at once its own message loop runs, when it is fully set up.
    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current && isMessageBox(reinterpret_cast<HWND>(wParam))) {
            current->box = reinterpret_cast<HWND>(wParam);
            SetTimer(nullptr, 0, 1, onTimer);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (current && current->box) {
            current->note(current->box);
            current->box = nullptr;
        }
    }

    static bool isMessageBox(HWND window) {
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        return lstrcmpW(className, L"#32770") == 0;
    }

    static BOOL CALLBACK noteChild(HWND child, LPARAM self) {
        auto& seen = reinterpret_cast<BoxAnswerer*>(self)->seen;
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (!(style & WS_VISIBLE)) {
            return TRUE;
        }
        if (lstrcmpiW(className, L"Button") == 0) {
            seen.buttons.push_back(GetDlgCtrlID(child));
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                seen.defaultButton = GetDlgCtrlID(child);
            }
        } else if (lstrcmpiW(className, L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                seen.icon = seen.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (!windowText(child).empty()) {
                seen.texts.push_back(windowText(child));
            }
        }
        return TRUE;
    }

    void note(HWND box) {
        ++boxes;
        seen.title = windowText(box);
        EnumChildWindows(box, noteChild, reinterpret_cast<LPARAM>(this));
        seen.focusedButton = GetDlgCtrlID(GetFocus());
        seen.ownerDisabled = !IsWindowEnabled(owner);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }

    static inline BoxAnswerer* current = nullptr;
    HWND owner;
    int answer;
    HHOOK hook;
    HWND box = nullptr;
};

class Win32QuestionTest : public ::testing::TestWithParam<int> {};

TEST_P(Win32QuestionTest, YesAndNoNoIconYesTheDefaultModalToTheWindow) {
    const int answer = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    BoxAnswerer answerer(session.formWindow(), answer);

    const bool yes = systemDialogs().askYesNo(form.window(), "Warning!", "Clear!  Are you sure?");

    ASSERT_EQ(answerer.boxes, 1);
    EXPECT_EQ(yes, answer == IDYES);
    EXPECT_EQ(answerer.seen.title, "Warning!");
    EXPECT_EQ(answerer.seen.texts, std::vector<std::string>{"Clear!  Are you sure?"});
    EXPECT_EQ(answerer.seen.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(answerer.seen.defaultButton, IDYES);
    EXPECT_EQ(answerer.seen.focusedButton, IDYES);
    EXPECT_FALSE(answerer.seen.icon);
    EXPECT_TRUE(answerer.seen.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(session.formWindow()));
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32QuestionTest, ::testing::Values(IDYES, IDNO),
                         [](const auto& info) {
                             return std::string(info.param == IDYES ? "Yes" : "No");
                         });

TEST(Win32ErrorBoxTest, ShowsTheMessageWithAnOkButtonAndTheWindowGoesOn) {
    EditorSession session;
    frmMorvane& form = session.open();
    BoxAnswerer answerer(session.formWindow(), IDOK);
    const std::string message = "Could not save C:\\junk\\map0.z80: No such file or directory";

    systemDialogs().showError(form.window(), message);

    ASSERT_EQ(answerer.boxes, 1);
    EXPECT_EQ(answerer.seen.title, "Morvane");
    EXPECT_EQ(answerer.seen.texts, std::vector<std::string>{message});
    EXPECT_EQ(answerer.seen.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(answerer.seen.icon);
    EXPECT_TRUE(answerer.seen.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(session.formWindow()));
}

struct BoxFocusCase {
    const char* name;
    const char* focus;
    int answer;
};

const BoxFocusCase BoxFocusCases[] = {
    {"ClearAnsweredYes", "cmdClear", IDYES},
    {"ClearAnsweredNo", "cmdClear", IDNO},
    {"ErrorAfterLoad", "cmdLoad", IDOK},
    {"ErrorAfterTypingTheLevel", "txtLvl", IDOK},
};

class Win32BoxFocusTest : public ::testing::TestWithParam<BoxFocusCase> {};

// Without it the form itself would have the keyboard, and Enter or Space would do nothing.
TEST_P(Win32BoxFocusTest, TheControlThatHadTheKeyboardHasItAgainOnceTheBoxIsAnswered) {
    const BoxFocusCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND control = session.windowOf(c.focus);
    SetFocus(control);
    BoxAnswerer answerer(session.formWindow(), c.answer);

    if (c.answer == IDOK) {
        systemDialogs().showError(form.window(), "Could not load C:\\junk\\map0.z80");
    } else {
        systemDialogs().askYesNo(form.window(), "Warning!", "Clear!  Are you sure?");
    }
    session.pumpAll();

    ASSERT_EQ(answerer.boxes, 1);
    EXPECT_EQ(GetFocus(), control);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32BoxFocusTest, ::testing::ValuesIn(BoxFocusCases),
                         test::caseName<BoxFocusCase>);

} // namespace
} // namespace morvane
