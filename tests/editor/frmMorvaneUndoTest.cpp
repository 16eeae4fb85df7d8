// What Qt adds to undo, redo and the keys of Save and Load, tested for every toolkit in
// WindowUndoTest.cpp: the undo keys in a text field, and Ctrl+S and Ctrl+O wherever the focus
// is, through the events the window system sends.
#include "WindowTestSupport.h"
#include "cases/LevelFiles.h"
#include "cases/UndoCases.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;

class UndoSession : public EditorSession {
public:
    // The window, active so that it has the keyboard, reading levels from the test's folder.
    frmMorvane& openActive() {
        frmMorvane& form = open();
        windowWidget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(windowWidget()));
        control<QLineEdit>("txtDir")->setText(levelFolder());
        return form;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(windowWidget()->windowHandle(), key, modifiers);
    }

    void mouse(QEvent::Type type, const char* box, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
        const QPoint inWindow = this->box(box)->clientArea()->mapTo(windowWidget(), at);
        test::sendToWindow(windowWidget(), type, inWindow, button, held);
    }

    // Presses at the middle of the first cell, moves over the others, releases on the last.
    void stroke(const std::vector<Cell>& cells, Qt::MouseButton button) {
        auto middle = [](const Cell& cell) {
            return QPoint(16 * cell.column + 8, 16 * cell.row + 8);
        };
        mouse(QEvent::MouseButtonPress, "Map", middle(cells.front()), button, button);
        for (const Cell& cell : cells) {
            mouse(QEvent::MouseMove, "Map", middle(cell), Qt::NoButton, button);
        }
        mouse(QEvent::MouseButtonRelease, "Map", middle(cells.back()), button, Qt::NoButton);
    }

    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    void run(const std::string& word) {
        const std::string rest = word.substr(1);
        switch (word[0]) {
        case 't': {
            const QPoint at(16 * std::stoi(rest) + 8, 8);
            mouse(QEvent::MouseButtonPress, "Palet", at, Qt::LeftButton, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, "Palet", at, Qt::LeftButton, Qt::NoButton);
            break;
        }
        case 'c':
        case 'd':
            stroke(cellsOf(word), Qt::LeftButton);
            break;
        case 'p':
            stroke(cellsOf(word), Qt::RightButton);
            break;
        case 'C':
            dialogs.answer = rest == "+";
            click("cmdClear");
            break;
        case 'L':
            control<QLineEdit>("txtLvl")->setText(QString::fromStdString(rest));
            click("cmdLoad");
            break;
        case '^':
            key(word.back() == 'Z' ? Qt::Key_Z : Qt::Key_Y,
                rest.front() == '+' ? Qt::ControlModifier | Qt::ShiftModifier
                                    : Qt::ControlModifier);
            break;
        default:
            ADD_FAILURE() << "no such word: " << word;
        }
    }
};

// In a text field the undo keys edit its text; the map keeps its steps.
TEST(frmMorvaneUndoFieldTest, TheUndoKeysInATextFieldUndoItsTyping) {
    UndoSession session;
    frmMorvane& form = session.openActive();
    session.run("t3");
    session.run("c0,0");
    auto* level = session.control<QLineEdit>("txtLvl");
    level->setFocus(Qt::MouseFocusReason);
    level->setCursorPosition(1);
    QTest::keyClicks(level, "25");
    ASSERT_EQ(level->text(), QStringLiteral("025"));

    session.key(Qt::Key_Z);
    EXPECT_EQ(level->text(), QStringLiteral("0"));
    session.key(Qt::Key_Y);
    EXPECT_EQ(level->text(), QStringLiteral("025"));
    session.key(Qt::Key_Z);
    session.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(level->text(), QStringLiteral("025"));
    test::expectCells(form.tileMap(), {{0, 0, 3}});

    // Out of the field, the same key undoes the map again.
    session.control("ScrollBar")->setFocus(Qt::TabFocusReason);
    session.key(Qt::Key_Z);
    test::expectCells(form.tileMap(), {});
}

struct ShortcutCase : test::NamedCase {
    const char* focus;
};

class frmMorvaneShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

// Ctrl+S saves the map shown, undone steps and all; Ctrl+O loads the level typed.
TEST_P(frmMorvaneShortcutTest, CtrlSSavesAndCtrlOLoadsWhereverTheFocusIs) {
    UndoSession session;
    frmMorvane& form = session.openActive();
    session.control("ScrollBar")->setFocus(Qt::TabFocusReason);
    session.control<QLineEdit>("txtLvl")->setText("4");
    runScript(session, PaintedBeforeSave);
    session.control(GetParam().focus)->setFocus(Qt::TabFocusReason);

    session.key(Qt::Key_S);
    EXPECT_EQ(test::folderContents(session.levelFolder())["map4.z80"],
              QByteArray::fromStdString(SavedAfterPainting));

    test::writeFile(session.levelPath("map4.z80"), QByteArray::fromStdString(ThreeFives));
    session.key(Qt::Key_O);
    test::expectCells(form.tileMap(), ThreeFivesCells);
    // The load is a step, as the button's is.
    session.control("ScrollBar")->setFocus(Qt::TabFocusReason);
    session.key(Qt::Key_Z);
    test::expectCells(form.tileMap(), {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {3, 0, 5}});
    EXPECT_TRUE(session.dialogs.errors.empty());
    EXPECT_EQ(session.control<QLineEdit>("txtLvl")->text(), QStringLiteral("4"));
}

INSTANTIATE_TEST_SUITE_P(Focus, frmMorvaneShortcutTest,
                         ::testing::Values(ShortcutCase{{"ScrollBar"}, "ScrollBar"},
                                           ShortcutCase{{"cmdClear"}, "cmdClear"},
                                           ShortcutCase{{"txtLvl"}, "txtLvl"},
                                           ShortcutCase{{"txtDir"}, "txtDir"}),
                         test::caseName<ShortcutCase>);

// Held down, the keys repeat; Save and Load, like their buttons, run once for each press.
TEST(frmMorvaneShortcutRepeatTest, HoldingCtrlOLoadsOnce) {
    UndoSession session;
    frmMorvane& form = session.openActive();
    session.control<QLineEdit>("txtLvl")->setText("2");
    test::writeFile(session.levelPath("map2.z80"), QByteArray::fromStdString(ThreeFives));
    session.key(Qt::Key_O);
    session.run("t3");
    session.run("c0,1");
    QWindow* window = session.windowWidget()->windowHandle();
    QTest::simulateEvent(window, true, Qt::Key_O, Qt::ControlModifier, {}, true);
    QTest::simulateEvent(window, false, Qt::Key_O, Qt::ControlModifier, {}, false);
    test::expectCells(form.tileMap(), {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {0, 1, 3}});
}

} // namespace
} // namespace morvane
