// The dialog seam: the Yes/No box and the error box it shows by default, answered here by
// pressing their buttons, and a replacement installed by a test.
#include "MessageSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

// Runs check on the modal box once it is shown, then presses the given button.
void answerNextBox(QMessageBox::StandardButton answer, std::function<void(QMessageBox*)> check) {
    // A zero timer fires only while an event loop runs, which here is the loop of the modal box
    // itself. So this has to be called before the call that shows the box; that call blocks until
    // the box is closed. The lambda holds its own copy of check, since this function has returned
    // by then.
    QTimer::singleShot(0, [answer, check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, not the test, and check is then never run.
        // That is why the tests also keep a flag of their own.
        ASSERT_NE(box, nullptr) << "no modal message box is shown";
        check(box);
        // The click ends the box's loop and lets the blocked call return with this answer.
        box->button(answer)->click();
    });
}

struct AnswerCase {
    std::string name;
    QMessageBox::StandardButton answer;
    bool yes;
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
    return out << c.name;
}

class AskYesNoTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNoTest, ShowsAPlainModalYesNoBoxAndReturnsTheAnswer) {
    const AnswerCase& c = GetParam();
    // Proves that the lambda ran. It is captured by reference, which holds because the box is
    // answered before askYesNo returns to this scope.
    bool checked = false;
    answerNextBox(c.answer, [&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QString("Warning!"));
        EXPECT_EQ(box->text(), QString("Clear!  Are you sure?"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Yes));
        EXPECT_TRUE(box->isModal());
        checked = true;
    });

    const bool result = UserDialogs().askYesNo(nullptr, "Warning!", "Clear!  Are you sure?");

    EXPECT_TRUE(checked);
    EXPECT_EQ(result, c.yes);
}

INSTANTIATE_TEST_SUITE_P(Cases, AskYesNoTest,
                         ::testing::Values(AnswerCase{"Yes", QMessageBox::Yes, true},
                                           AnswerCase{"No", QMessageBox::No, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ShowErrorTest, ShowsTheMessageInAModalBoxWithOk) {
    const QString message = "Could not save /tmp/none/map3.z80: No such file or directory";
    bool checked = false;
    answerNextBox(QMessageBox::Ok, [&](QMessageBox* box) {
        EXPECT_EQ(box->text(), message);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
        checked = true;
    });
    UserDialogs().showError(nullptr, message);
    EXPECT_TRUE(checked);
}

// Answers at once without a box, so no event loop is needed. Each call appends its text and a ";",
// so one comparison of the string shows what was asked, how often and in what order.
class RecordingDialogs : public UserDialogs {
public:
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        asked += title + "|" + text + ";";
        return true;
    }
    void showError(QWidget*, const QString& text) override { errors += text + ";"; }
    QString asked;
    QString errors;
};

TEST(UserDialogsTest, InstalledDialogsAnswerUntilTheirScopeEnds) {
    // The address before the replacement, to compare with once the scope has ended.
    UserDialogs& messageBoxes = userDialogs();
    // Declared outside the inner block so that it outlives the installation and its strings can
    // still be read afterwards.
    RecordingDialogs recording;
    {
        ScopedUserDialogs installed(recording);
        EXPECT_EQ(&userDialogs(), &recording);
        EXPECT_TRUE(userDialogs().askYesNo(nullptr, "Warning!", "Clear!  Are you sure?"));
        userDialogs().showError(nullptr, "The level must be a whole number.");
    }
    EXPECT_EQ(recording.asked, QString("Warning!|Clear!  Are you sure?;"));
    EXPECT_EQ(recording.errors, QString("The level must be a whole number.;"));
    EXPECT_EQ(&userDialogs(), &messageBoxes);
    EXPECT_NE(&userDialogs(), static_cast<UserDialogs*>(&recording));
}

} // namespace
} // namespace morvane
