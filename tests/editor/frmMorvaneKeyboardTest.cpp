// The keyboard, through key events sent to the window as the window system sends them: Tab
// and Backtab move through the controls that take the focus in the design's order, Enter and
// Space press a focused button, a focused control shows it, and a 16 pt desktop font still
// leaves every caption and field text whole.
#include "WindowTestSupport.h"
#include "cases/LevelFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>
#include <memory>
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

QString focused() {
    QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

TEST(frmMorvaneKeyboardTest, TheScrollBarHasTheFocusFirst) {
    EditorSession session;
    openActive(session);
    EXPECT_EQ(focused(), QStringLiteral("ScrollBar"));
}

TEST(frmMorvaneKeyboardTest, TabGoesThroughTheControlsThatTakeTheFocusInOrder) {
    EditorSession session;
    openActive(session);
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        key(session, Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen, (QStringList{"cmdLoad", "cmdSave", "txtLvl", "txtDir", "cmdClear", "ScrollBar",
                                 "cmdLoad"}));
}

TEST(frmMorvaneKeyboardTest, BacktabGoesTheOtherWay) {
    EditorSession session;
    openActive(session);
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        key(session, Qt::Key_Backtab, Qt::ShiftModifier);
        seen << focused();
    }
    EXPECT_EQ(seen, (QStringList{"cmdClear", "txtDir", "txtLvl", "cmdSave", "cmdLoad", "ScrollBar",
                                 "cmdClear"}));
}

// They have no use for the keyboard: a click leaves the focus where it was.
TEST(frmMorvaneKeyboardTest, PictureBoxesAndTheLabelTakeNoFocus) {
    EditorSession session;
    openActive(session);
    for (const char* name : {"tiles", "Holder", "Map", "Palet", "lblCoords"}) {
        EXPECT_EQ(session.control(name)->focusPolicy(), Qt::NoFocus) << name;
    }
    QTest::mouseClick(session.box("Holder")->clientArea(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(session.box("Palet")->clientArea(), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(focused(), QStringLiteral("ScrollBar"));
}

TEST(frmMorvaneKeyboardTest, ArrowKeysOnTheFocusedScrollBarScrollTheMap) {
    EditorSession session;
    openActive(session);
    key(session, Qt::Key_Down);
    EXPECT_EQ(session.control<QScrollBar>("ScrollBar")->value(), 32);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -32));
    key(session, Qt::Key_PageDown);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -288));
}

struct PressCase : test::NamedCase {
    const char* control;
    Qt::Key key;
    // What pressing the button does: loads level 2, saves level 3, or asks to clear; or nothing.
    enum { Loads, Saves, AsksToClear, Nothing } effect;
};

class frmMorvaneKeyPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(frmMorvaneKeyPressTest, PressesTheFocusedButton) {
    const PressCase& c = GetParam();
    EditorSession session;
    test::writeFile(session.levelPath("map2.z80"),
                    QByteArray::fromStdString(test::cases::ThreeFives));
    openActive(session);
    session.control<QLineEdit>("txtDir")->setText(session.levelFolder());
    session.control<QLineEdit>("txtLvl")->setText(c.effect == PressCase::Saves ? "3" : "2");
    session.dialogs.answer = false;
    session.control(c.control)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), QString(c.control));

    key(session, c.key);

    const bool loaded = session.form().tileMap().get(1, 0) == 5;
    EXPECT_EQ(loaded, c.effect == PressCase::Loads);
    EXPECT_EQ(QFile::exists(session.levelPath("map3.z80")), c.effect == PressCase::Saves);
    EXPECT_EQ(session.dialogs.questions.size(), c.effect == PressCase::AsksToClear ? 1u : 0u);
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, frmMorvaneKeyPressTest,
    ::testing::Values(
        PressCase{"LoadReturn", "cmdLoad", Qt::Key_Return, PressCase::Loads},
        PressCase{"LoadEnter", "cmdLoad", Qt::Key_Enter, PressCase::Loads},
        PressCase{"LoadSpace", "cmdLoad", Qt::Key_Space, PressCase::Loads},
        PressCase{"SaveReturn", "cmdSave", Qt::Key_Return, PressCase::Saves},
        PressCase{"SaveEnter", "cmdSave", Qt::Key_Enter, PressCase::Saves},
        PressCase{"SaveSpace", "cmdSave", Qt::Key_Space, PressCase::Saves},
        PressCase{"ClearReturn", "cmdClear", Qt::Key_Return, PressCase::AsksToClear},
        PressCase{"ClearEnter", "cmdClear", Qt::Key_Enter, PressCase::AsksToClear},
        PressCase{"ClearSpace", "cmdClear", Qt::Key_Space, PressCase::AsksToClear},
        PressCase{"ReturnInTheLevelField", "txtLvl", Qt::Key_Return, PressCase::Nothing},
        PressCase{"ReturnOnTheScrollBar", "ScrollBar", Qt::Key_Return, PressCase::Nothing}),
    test::caseName<PressCase>);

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

// Where a button draws its caption and a field its line, as the style lays them out.
QRect buttonContents(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect fieldContents(QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    return field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
}

void expectWholeText(EditorSession& session) {
    for (const char* name : {"cmdLoad", "cmdSave"}) {
        auto* button = session.control<QPushButton>(name);
        const QFontMetrics metrics(button->font());
        const QRect contents = buttonContents(button);
        EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width()) << name;
        EXPECT_LE(metrics.height(), contents.height()) << name;
    }
    for (const char* name : {"txtLvl", "txtDir"}) {
        auto* field = session.control<QLineEdit>(name);
        EXPECT_LE(QFontMetrics(field->font()).height(), fieldContents(field).height()) << name;
    }
    const auto* label = session.control<QLabel>("lblCoords");
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance("X:11 Y:63"), label->width());
    EXPECT_LE(metrics.height(), label->height());
}

TEST(frmMorvaneFontTest, At16PointEveryCaptionAndFieldTextIsWhole) {
    const LargeApplicationFont large;
    EditorSession session;
    session.open();
    ASSERT_EQ(QApplication::font().pointSize(), 16);
    expectWholeText(session);
    // Shrunk to fit, but no more than needed: half a point more would not fit the buttons.
    auto* load = session.control<QPushButton>("cmdLoad");
    EXPECT_LT(load->font().pointSizeF(), 16);
    QFont larger = load->font();
    larger.setPointSizeF(larger.pointSizeF() + 0.5);
    EXPECT_GT(QFontMetrics(larger).height(), buttonContents(load).height());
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
