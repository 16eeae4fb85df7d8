// What Qt adds to the keyboard, tested for every toolkit in WindowKeyboardTest.cpp: the
// controls' focus policies, the cue a control focused by the keyboard shows, and a 16 pt
// desktop font still leaves every caption and field text whole.
#include "WindowTestSupport.h"
#include "cases/LevelFiles.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cstdlib>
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

void key(EditorSession& session, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(session.windowWidget()->windowHandle(), key, modifiers);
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

// What a control shows, painted afresh.
QImage shown(QWidget* widget) {
    widget->repaint();
    return test::onScreen(widget);
}

// The text fields' caret stands still while it lives, so that it shows or not as the focus
// says, whenever the picture is taken.
class SteadyCaret {
public:
    SteadyCaret() { QApplication::setCursorFlashTime(0); }
    ~SteadyCaret() { QApplication::setCursorFlashTime(saved); }
    SteadyCaret(const SteadyCaret&) = delete;
    SteadyCaret& operator=(const SteadyCaret&) = delete;

private:
    int saved = QApplication::cursorFlashTime();
};

class frmMorvaneFocusCueTest : public ::testing::TestWithParam<const char*> {};

// Tab brings the focus to the control, then takes it on to the next.
TEST_P(frmMorvaneFocusCueTest, AControlFocusedByTheKeyboardLooksDifferent) {
    EditorSession session;
    openActive(session);
    QWidget* control = session.control(GetParam());
    const SteadyCaret steady;
    const QImage beforeAnyKey = shown(control);
    for (int i = 0; i < 6 && (i == 0 || !control->hasFocus()); ++i) {
        key(session, Qt::Key_Tab);
    }
    ASSERT_TRUE(control->hasFocus());
    const QImage withFocus = shown(control);
    key(session, Qt::Key_Tab);
    ASSERT_FALSE(control->hasFocus());
    const QImage withoutFocus = shown(control);
    EXPECT_NE(withFocus, withoutFocus);
    // Before the keyboard is used, a control shows no cue, even the one with the focus.
    EXPECT_EQ(beforeAnyKey, withoutFocus);
}

INSTANTIATE_TEST_SUITE_P(FocusTakers, frmMorvaneFocusCueTest,
                         ::testing::Values("ScrollBar", "cmdLoad", "cmdSave", "txtLvl", "txtDir",
                                           "cmdClear"),
                         [](const auto& info) { return std::string(info.param); });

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

// The smallest rectangle holding every pixel that is plainly darker or lighter in one picture
// than in the other: the ink of a text, without the faint edges of its smoothing.
QRect inkBetween(const QImage& before, const QImage& after) {
    QRect ink;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (std::abs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 96) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The ink of a text drawn in a font with room all round it.
QRect freeInk(const QFont& font, const QString& text) {
    QImage blank(600, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(100, 120), text);
    painter.end();
    return inkBetween(blank, drawn);
}

// The ink a control shows of a text: what changes on the screen when it shows the text.
template <typename Control> QRect shownInk(Control* control, const QString& text) {
    const QString kept = control->text();
    control->setText(QString());
    control->repaint();
    const QImage empty = test::onScreen(control);
    control->setText(text);
    control->repaint();
    const QImage shown = test::onScreen(control);
    control->setText(kept);
    control->repaint();
    return inkBetween(empty, shown);
}

// A text is whole when the control shows as much ink of it as the font draws with room to
// spare: a cut glyph loses rows or columns. A pixel either way is the smoothing of a glyph
// placed at another fraction of a pixel.
template <typename Control> void expectWholeInk(Control* control, const QString& text) {
    const QRect free = freeInk(control->font(), text);
    const QRect shown = shownInk(control, text);
    const std::string what =
        control->objectName().toStdString() + " \"" + text.toStdString() + "\"";
    ASSERT_FALSE(free.isEmpty()) << what;
    ASSERT_FALSE(shown.isEmpty()) << what << " shows no text";
    EXPECT_LE(std::abs(shown.height() - free.height()), 1)
        << what << ": " << shown.height() << " rows shown of " << free.height();
    EXPECT_LE(std::abs(shown.width() - free.width()), 1)
        << what << ": " << shown.width() << " columns shown of " << free.width();
}

// Every caption and field text shows whole on the screen. Each control is tried with its own
// text and with one reaching from the top of an accented capital to the foot of a descender,
// short enough for the narrow level field to show without scrolling.
void expectWholeText(EditorSession& session) {
    const QString tallAndDeep = QStringLiteral("\u00C5g");
    for (const char* name : {"cmdLoad", "cmdSave"}) {
        auto* button = session.control<QPushButton>(name);
        expectWholeInk(button, button->text());
        expectWholeInk(button, tallAndDeep);
    }
    for (const char* name : {"txtLvl", "txtDir"}) {
        auto* field = session.control<QLineEdit>(name);
        field->clearFocus(); // no text cursor in the pictures
        expectWholeInk(field, tallAndDeep);
    }
    auto* label = session.control<QLabel>("lblCoords");
    expectWholeInk(label, QStringLiteral("X:11 Y:63"));
    expectWholeInk(label, tallAndDeep);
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
