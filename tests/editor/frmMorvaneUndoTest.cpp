// What Qt adds to undo and redo, tested for every toolkit in WindowUndoTest.cpp: the undo keys
// in a text field edit its text, through the key events the window system sends.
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

} // namespace
} // namespace morvane
