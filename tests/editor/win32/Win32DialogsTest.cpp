// The system's message boxes behind the window's dialogs: the Clear question and the error
// message, seen from a hook as each box opens, then answered from there.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::BoxAnswerer;
using test::EditorSession;
using test::operator<<;

// The parameter is the ID of the button that answers the box, so the same checks run for Yes and
// for No.
class Win32QuestionTest : public ::testing::TestWithParam<int> {};

TEST_P(Win32QuestionTest, YesAndNoNoIconYesTheDefaultModalToTheWindow) {
    const int answer = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    // Set up before the question is asked: askYesNo returns only once the box is answered, so
    // without this the test would wait forever.
    BoxAnswerer answerer(session.formWindow(), answer);

    const bool yes = systemDialogs().askYesNo(form.window(), "Warning!", "Clear!  Are you sure?");

    ASSERT_EQ(answerer.boxes, 1);
    // Answered with IDNO, the right side is false, so askYesNo must return false.
    EXPECT_EQ(yes, answer == IDYES);
    EXPECT_EQ(answerer.seen.title, "Warning!");
    EXPECT_EQ(answerer.seen.texts, std::vector<std::string>{"Clear!  Are you sure?"});
    EXPECT_EQ(answerer.seen.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(answerer.seen.defaultButton, IDYES);
    EXPECT_EQ(answerer.seen.focusedButton, IDYES);
    EXPECT_FALSE(answerer.seen.icon);
    // Seen while the box was open; the next line looks after it closed, when the window must take
    // input again.
    EXPECT_TRUE(answerer.seen.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(session.formWindow()));
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32QuestionTest, ::testing::Values(IDYES, IDNO),
                         [](const auto& info) {
                             // Names the two runs Yes and No in place of the indexes 0 and 1.
                             return std::string(info.param == IDYES ? "Yes" : "No");
                         });

TEST(Win32ErrorBoxTest, ShowsTheMessageWithAnOkButtonAndTheWindowGoesOn) {
    EditorSession session;
    frmMorvane& form = session.open();
    BoxAnswerer answerer(session.formWindow(), IDOK);
    const std::string message = "Could not save C:\\junk\\map0.z80: No such file or directory";

    systemDialogs().showError(form.window(), message);

    // Stops here if no box or several opened, since the checks below describe a single one.
    ASSERT_EQ(answerer.boxes, 1);
    EXPECT_EQ(answerer.seen.title, "Morvane");
    EXPECT_EQ(answerer.seen.texts, std::vector<std::string>{message});
    EXPECT_EQ(answerer.seen.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(answerer.seen.icon);
    EXPECT_TRUE(answerer.seen.ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(session.formWindow()));
}

} // namespace
} // namespace morvane
