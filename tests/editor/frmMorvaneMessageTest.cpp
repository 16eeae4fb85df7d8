// What the user sees of a failure in the window's own message box: the text exactly as plain
// text whatever the fields hold, and a box that fits the screen however long the file name.
#include "WindowTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;

void press(EditorSession& session, const char* button) {
    QTest::mouseClick(session.control<QPushButton>(button), Qt::LeftButton);
}

struct MarkupCase : test::NamedCase {
    QString folder; // inside the level folder; %1 is a picture there
};

class frmMorvaneMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(frmMorvaneMarkupTest, TheMessageShowsTheFolderAsTyped) {
    const MarkupCase& c = GetParam();
    EditorSession session;
    session.open(systemDialogs());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(session.levelPath("shown.png")));
    const QString folder = session.levelFolder() + c.folder.arg(session.levelPath("shown.png"));
    session.control<QLineEdit>("txtDir")->setText(folder);
    const QString expected = "Could not save " + folder + "map0.z80: No such file or directory";

    bool shown = false;
    test::answerNextBox(QMessageBox::Ok, [&](QMessageBox* box) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), expected);
        const QLabel* label = test::messageLabel(box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), expected);
        shown = true;
    });
    press(session, "cmdSave");
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneMarkupTest,
                         ::testing::Values(MarkupCase{"Bold", "<b>bold</b>/"},
                                           MarkupCase{"LineBreak", "one<br>two/"},
                                           MarkupCase{"Picture", "<img src=%1>/"},
                                           MarkupCase{"Entity", "&lt;b&gt;/"}),
                         test::caseName<MarkupCase>);

struct LongNameCase : test::NamedCase {
    const char* command;
    const char* verb;
};

class frmMorvaneLongNameTest : public ::testing::TestWithParam<LongNameCase> {};

// 5,000 letters in the folder: the message keeps the name's first 38 and last 39 bytes around
// "...", and the box with its reason and OK button stays on the screen.
TEST_P(frmMorvaneLongNameTest, TheNameIsShortenedInTheMiddleAndTheBoxFitsTheScreen) {
    const LongNameCase& c = GetParam();
    EditorSession session;
    session.open(systemDialogs());
    const QString folder = session.levelFolder() + QString(5000, 'a') + "/";
    session.control<QLineEdit>("txtDir")->setText(folder);
    const QString name = folder + "map0.z80";
    const QString expected = QString("Could not %1 ").arg(c.verb) + name.left(38) + "..." +
                             name.right(39) + ": File name too long";

    bool shown = false;
    test::answerNextBox(QMessageBox::Ok, [&](QMessageBox* box) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), expected);
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry()))
            << "box " << box->width() << " x " << box->height();
        const QLabel* label = test::messageLabel(box);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        shown = true;
    });
    press(session, c.command);
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Commands, frmMorvaneLongNameTest,
                         ::testing::Values(LongNameCase{"Save", "cmdSave", "save"},
                                           LongNameCase{"Load", "cmdLoad", "load"}),
                         test::caseName<LongNameCase>);

} // namespace
} // namespace morvane
