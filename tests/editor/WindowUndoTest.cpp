// Undo and redo on every toolkit, as the user does them: the shared scripts of clicks, drags,
// Clear, Load and keys, the depth of the history, undo shown on the screen at once, and the keys
// of Save and Load wherever the focus is.
#include "CaseName.h"
#include "ExpectedMap.h"
#include "WindowDriver.h"
#include "cases/LevelFiles.h"
#include "cases/UndoCases.h"
#include "frmMorvane.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::WindowDriver;

// Runs the words of a script through the window as the window system delivers them.
class ScriptedWindow {
public:
    explicit ScriptedWindow(WindowDriver& window) : window(window) {}

    // The middle of a cell, in the map's coordinates.
    static MouseStep at(Action action, const Cell& cell, int button, int held) {
        return {Surface::Map,
                action,
                static_cast<float>(16 * cell.column + 8),
                static_cast<float>(16 * cell.row + 8),
                button,
                held};
    }

    // Presses at the middle of the first cell, moves over the others, releases on the last.
    void stroke(const std::vector<Cell>& cells, int button) {
        window.mouseThroughWindow(at(Action::Press, cells.front(), button, button));
        for (const Cell& cell : cells) {
            window.mouseThroughWindow(at(Action::Move, cell, NoButtons, button));
        }
        window.mouseThroughWindow(at(Action::Release, cells.back(), button, NoButtons));
        window.settle();
    }

    void run(const std::string& word) {
        const std::string rest = word.substr(1);
        switch (word[0]) {
        case 't': {
            const auto x = static_cast<float>(16 * std::stoi(rest) + 8);
            window.mouseThroughWindow(press(Surface::Palet, x, 8, Left));
            window.mouseThroughWindow(release(Surface::Palet, x, 8, Left));
            break;
        }
        case 'c':
        case 'd':
            stroke(cellsOf(word), Left);
            break;
        case 'p':
            stroke(cellsOf(word), Right);
            break;
        case 'C':
            window.dialogs().answer = rest == "+";
            window.click("cmdClear");
            break;
        case 'L':
            window.setText("txtLvl", rest);
            window.click("cmdLoad");
            break;
        case '^':
            window.ctrlKey(word.back(), rest.front() == '+');
            break;
        default:
            ADD_FAILURE() << "no such word: " << word;
        }
        window.settle();
    }

private:
    WindowDriver& window;
};

// The window, active, reading levels from the test's own folder.
frmMorvane& openOnTheLevelFolder(WindowDriver& window) {
    frmMorvane& form = window.openActive();
    window.setText("txtDir", window.levelFolder());
    return form;
}

class WindowUndoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(WindowUndoTest, Script) {
    const UndoCase& c = GetParam();
    WindowDriver window;
    test::putFile(window.levelFolder() + "map2.z80", ThreeFives);
    test::makeFolder(window.levelFolder() + "map9.z80");
    frmMorvane& form = openOnTheLevelFolder(window);
    ScriptedWindow scripted(window);

    const std::size_t failedLoads = runScript(scripted, c.script);

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith(c.cells));
    EXPECT_EQ(form.currentTile(), c.currentTile);
    EXPECT_EQ(window.dialogs().errors.size(), failedLoads);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowUndoTest, ::testing::ValuesIn(UndoCases),
                         test::caseName<UndoCase>);

TEST(WindowUndoDepthTest, TheLastHundredStepsAreUndoneAndRedone) {
    WindowDriver window;
    frmMorvane& form = openOnTheLevelFolder(window);
    ScriptedWindow scripted(window);
    scripted.run("t1");
    // 101 clicks on 101 cells of rows 0..8: the first falls out of the history.
    std::vector<Cell> all;
    for (int i = 0; i < 101; ++i) {
        all.push_back({i % 12, i / 12, 1});
        scripted.stroke({all.back()}, Left);
    }
    for (int i = 0; i < 110; ++i) {
        window.ctrlKey('Z');
    }
    test::expectCells(form.tileMap(), {{0, 0, 1}});
    for (int i = 0; i < 110; ++i) {
        window.ctrlKey('Y');
    }
    test::expectCells(form.tileMap(), all);
}

// Undo draws what it changes on the screen at once, as painting does.
TEST(WindowUndoScreenTest, UndoAndRedoShowOnTheScreen) {
    WindowDriver window;
    openOnTheLevelFolder(window);
    ScriptedWindow scripted(window);
    scripted.run("t3");
    scripted.run("d2,2:3,2");
    // The cursor square follows the pointer; it goes to the far side of the view.
    window.mouseThroughWindow(ScriptedWindow::at(Action::Move, {0, 15, 0}, NoButtons, NoButtons));
    window.settle();
    const test::Image painted = window.onScreen("Holder").copy(32, 32, 32, 16);
    test::expectSameImage(painted, test::mapImageWith({{0, 0, 3}, {1, 0, 3}}).copy(0, 0, 32, 16));

    window.ctrlKey('Z');
    test::expectSameImage(window.onScreen("Holder").copy(32, 32, 32, 16),
                          test::mapImageWith({}).copy(0, 0, 32, 16));
    window.ctrlKey('Y');
    test::expectSameImage(window.onScreen("Holder").copy(32, 32, 32, 16), painted);
}

// In a text field the undo keys edit its text as the system's fields do; the map keeps its steps,
// and out of the field the same key undoes the map again.
TEST(WindowUndoFieldTest, TheUndoKeysInATextFieldUndoItsTyping) {
    WindowDriver window;
    frmMorvane& form = openOnTheLevelFolder(window);
    ScriptedWindow scripted(window);
    scripted.run("t3");
    scripted.run("c0,0");
    window.typeInto("txtLvl", 1, "25");
    ASSERT_EQ(window.text("txtLvl"), "025");

    std::vector<std::string> texts;
    for (const char* keys : {"^Z", "^Y", "^Z", "^+Z"}) {
        scripted.run(keys);
        texts.push_back(window.text("txtLvl"));
    }
    const std::vector<std::string> redone = {"0", "025", "0", "025"};
    const std::vector<std::string> toggled = {"0", "0", "025", "0"};
    EXPECT_EQ(texts, window.fieldsRedo() ? redone : toggled);
    test::expectCells(form.tileMap(), {{0, 0, 3}});

    window.focus("ScrollBar");
    window.ctrlKey('Z');
    test::expectCells(form.tileMap(), {});
}

class WindowShortcutTest : public ::testing::TestWithParam<const char*> {};

// Ctrl+S saves the map shown, undone steps and all; Ctrl+O loads the level typed and is a step,
// as the button's load is. Held down, the keys repeat; Load, like its button, runs once for
// each press. Neither key types a character into a field.
TEST_P(WindowShortcutTest, CtrlSSavesAndCtrlOLoadsWhereverTheFocusIs) {
    WindowDriver window;
    frmMorvane& form = openOnTheLevelFolder(window);
    window.focus("ScrollBar");
    window.setText("txtLvl", "4");
    ScriptedWindow scripted(window);
    runScript(scripted, PaintedBeforeSave);
    window.focus(GetParam());

    window.ctrlKey('S');
    EXPECT_EQ(test::filesIn(window.levelFolder())["map4.z80"], SavedAfterPainting);

    test::putFile(window.levelFolder() + "map4.z80", ThreeFives);
    window.ctrlKey('O');
    test::expectCells(form.tileMap(), ThreeFivesCells);
    scripted.run("t3");
    scripted.run("c0,1");
    window.ctrlKey('O', false, true);
    test::expectCells(form.tileMap(), {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {0, 1, 3}});
    EXPECT_EQ(window.text("txtLvl"), "4");
    EXPECT_EQ(window.text("txtDir"), window.levelFolder());
    EXPECT_TRUE(window.dialogs().errors.empty());

    window.focus("ScrollBar");
    window.ctrlKey('Z');
    window.ctrlKey('Z');
    test::expectCells(form.tileMap(), {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {3, 0, 5}});
}

INSTANTIATE_TEST_SUITE_P(Focus, WindowShortcutTest,
                         ::testing::Values("ScrollBar", "cmdClear", "txtLvl", "txtDir"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace morvane
