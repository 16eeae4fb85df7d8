// What Qt adds to the keyboard, tested for every toolkit in WindowKeyboardTest.cpp: the
// controls' focus policies, and a 16 pt desktop font still leaves every caption and field text
// whole.
#include "TextInk.h"
#include "WindowTestSupport.h"
#include "cases/LevelFiles.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::EditorSession;

// Opens the window and makes it the active one, so that it has the keyboard.
void openActive(EditorSession& session) {
    session.open();
    session.windowWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.windowWidget()));
}

// They have no use for the keyboard; that a click leaves the focus where it was is tested for
// every toolkit in WindowKeyboardTest.cpp.
TEST(frmMorvaneKeyboardTest, PictureBoxesAndTheLabelTakeNoFocus) {
    EditorSession session;
    openActive(session);
    for (const char* name : {"tiles", "Holder", "Map", "Palet", "lblCoords"}) {
        EXPECT_EQ(session.control(name)->focusPolicy(), Qt::NoFocus) << name;
    }
}

// The application font at 16 pt for as long as it lives.
class LargeApplicationFont {
public:
    LargeApplicationFont() {
        QFont large = saved;
        large.setPointSize(16);
        QApplication::setFont(large);
    }
    ~LargeApplicationFont() { QApplication::setFont(saved); }
    LargeApplicationFont(const LargeApplicationFont&) = delete;
    LargeApplicationFont& operator=(const LargeApplicationFont&) = delete;

private:
    QFont saved = QApplication::font();
};

// Every caption and field text shows whole on the screen. Each control is tried with its own
// text and with one reaching from the top of an accented capital to the foot of a descender,
// short enough for the narrow level field to show without scrolling.
void expectWholeText(EditorSession& session) {
    const QString tallAndDeep = QStringLiteral("\u00C5g");
    for (const char* name : {"cmdLoad", "cmdSave"}) {
        auto* button = session.control<QPushButton>(name);
        test::expectWholeInk(button, button->text());
        test::expectWholeInk(button, tallAndDeep);
    }
    for (const char* name : {"txtLvl", "txtDir"}) {
        auto* field = session.control<QLineEdit>(name);
        field->clearFocus(); // no text cursor in the pictures
        test::expectWholeInk(field, tallAndDeep);
    }
    auto* label = session.control<QLabel>("lblCoords");
    test::expectWholeInk(label, QStringLiteral("X:11 Y:63"));
    test::expectWholeInk(label, tallAndDeep);
}

// The fonts a 16 pt DejaVu Sans (the sans serif scripts/setup.sh installs) must shrink to, in half
// points, and the height of a line of each: the height of what is inside the frames of the 25-pixel
// buttons and level field and of the 19-pixel directory field, and for the label the largest
// size at which "X:11 Y:63" keeps within its 49 pixels.
struct FittedFont {
    const char* name;
    double pointSize;
    int lineHeight;
};

constexpr FittedFont FittedAt16Point[] = {
    {"cmdLoad", 14.5, 22}, {"cmdSave", 14.5, 22},  {"txtLvl", 14.5, 22},
    {"txtDir", 10.5, 16},  {"lblCoords", 7.5, 11},
};

TEST(frmMorvaneFontTest, At16PointEveryCaptionAndFieldTextIsWhole) {
    const LargeApplicationFont large;
    EditorSession session;
    session.open();
    ASSERT_EQ(QApplication::font().pointSize(), 16);
    expectWholeText(session);
    // Shrunk to fit, but no more than needed.
    for (const FittedFont& expected : FittedAt16Point) {
        const QFont font = session.control(expected.name)->font();
        ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"))
            << "the sizes are those of DejaVu Sans";
        EXPECT_EQ(font.pointSizeF(), expected.pointSize) << expected.name;
        EXPECT_EQ(QFontMetrics(font).height(), expected.lineHeight) << expected.name;
    }
}

TEST(frmMorvaneFontTest, AtTheDefaultSizeTheButtonsAndFieldsKeepTheApplicationFont) {
    EditorSession session;
    session.open();
    expectWholeText(session);
    for (const char* name : {"cmdLoad", "cmdSave", "txtLvl", "txtDir"}) {
        EXPECT_EQ(session.control(name)->font(), QApplication::font()) << name;
    }
}

} // namespace
} // namespace morvane
