// The system's dialogs: the Yes/No box and the error box, answered here by pressing their
// buttons, each showing its text exactly as plain text.
#include "CaseName.h"
#include "ControlNative.h"
#include "Form.h"
#include "GuiTestSupport.h"
#include "UserDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

namespace morvane {
namespace {

// One row per button: the button to press, and the bool that askYesNo must return for it. The base
// struct is filled first, so the leading string in AnswerCase{"Yes", QMessageBox::Yes, true}
// belongs to NamedCase.
struct AnswerCase : test::NamedCase {
    QMessageBox::StandardButton answer;
    bool yes;
};

class AskYesNoTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNoTest, ShowsAPlainModalYesNoBoxAndReturnsTheAnswer) {
    const AnswerCase& c = GetParam();
    Form owner("Owner", 230, 363);
    // Set on the callback's last line, so that a box that never came up cannot pass with its
    // expectations simply not run.
    bool checked = false;
    // The answer has to be arranged before askYesNo is called, because that call returns only once
    // the box has been answered.
    test::answerNextBox(c.answer, [&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QString("Warning!"));
        EXPECT_EQ(box->text(), QString("Clear!  Are you sure?"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // defaultButton() gives a QPushButton and button() its base class, so the cast brings both
        // to one pointer type. The check is on identity: Enter must press Yes.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Yes));
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->parentWidget(), widgetOf(owner));
        checked = true;
    });

    const bool result = systemDialogs().askYesNo(owner, "Warning!", "Clear!  Are you sure?");

    EXPECT_TRUE(checked);
    EXPECT_EQ(result, c.yes);
}

INSTANTIATE_TEST_SUITE_P(Cases, AskYesNoTest,
                         ::testing::Values(AnswerCase{"Yes", QMessageBox::Yes, true},
                                           AnswerCase{"No", QMessageBox::No, false}),
                         test::caseName<AnswerCase>);

struct ErrorCase : test::NamedCase {
    std::string message;
};

class ShowErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ShowErrorTest, ShowsTheMessageAsPlainTextInAModalBoxWithOk) {
    const ErrorCase& c = GetParam();
    Form owner("Owner", 230, 363);
    // fromStdString reads UTF-8, so the ä of the NonAscii case is compared as one character, not
    // as two bytes.
    const QString message = QString::fromStdString(c.message);
    bool checked = false;
    test::answerNextBox(QMessageBox::Ok, [&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QString("Morvane"));
        EXPECT_EQ(box->text(), message);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        const QLabel* label = test::messageLabel(box);
        // A failed ASSERT leaves only the callback, not the test. checked then stays false and the
        // expectation after showError fails as well.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), message);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->parentWidget(), widgetOf(owner));
        checked = true;
    });
    systemDialogs().showError(owner, c.message);
    EXPECT_TRUE(checked);
}

// Read as rich text, <b>x</b> would show as a bold x and &lt; as a bare <, so a path holding them
// would be shown wrongly. The Markup and Entities cases must come out letter for letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowErrorTest,
    ::testing::Values(
        ErrorCase{"Plain", "Could not save /tmp/none/map3.z80: No such file or directory"},
        ErrorCase{"Markup", "Could not save /tmp/<b>x</b><br><img src=/tmp/a.png>/map0.z80: No "
                            "such file or directory"},
        ErrorCase{"Entities", "Could not load /tmp/&lt;&amp;&gt;/map0.z80: Is a directory"},
        ErrorCase{"NonAscii", "Could not load /tmp/Gerät/map0.z80: Is a directory"}),
    test::caseName<ErrorCase>);

// Compares addresses, not contents: both calls must return a reference to the same object.
TEST(SystemDialogsTest, AreOneObjectForTheWholeProgram) {
    EXPECT_EQ(&systemDialogs(), &systemDialogs());
}

} // namespace
} // namespace morvane
