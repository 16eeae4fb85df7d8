// The undo steps of the map as a table: each row changes a map as the window does and checks
// what undo and redo give back.
#include "MapHistory.h"

#include "CaseName.h"
#include "ExpectedMap.h"
#include "cases/UndoCases.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::cases::Cell;

// Words of a row, on the cells of row 0:
//   |      a new step begins (a press of the left button)
//   3:5    cell (3, 0) gets tile 5, recorded as the window records a painted cell
//   =3:5   cell (3, 0) gets tile 5 at once, as by a Clear or a Load
//   u r    undo, redo, which must do something; u- r- must find nothing to do
struct HistoryCase : test::NamedCase {
    std::string script;
    std::vector<Cell> cells;
};

class MapHistoryTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(MapHistoryTest, Script) {
    MapHistory history;
    TileMap map;
    for (const std::string& word : test::cases::wordsOf(GetParam().script)) {
        if (word == "|") {
            history.closeStep();
        } else if (word[0] == 'u' || word[0] == 'r') {
            const bool done = word[0] == 'u' ? history.undo(map) : history.redo(map);
            EXPECT_EQ(done, word.size() == 1) << word;
        } else {
            const bool atOnce = word[0] == '=';
            const std::size_t colon = word.find(':');
            const int column = std::stoi(word.substr(atOnce ? 1 : 0, colon));
            const auto tile = static_cast<std::uint8_t>(std::stoi(word.substr(colon + 1)));
            const TileMap before = map;
            if (!atOnce) {
                history.changing(map);
            }
            map.set(column, 0, tile);
            if (atOnce) {
                history.changed(before, map);
            }
        }
    }
    test::expectCells(map, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapHistoryTest,
    ::testing::Values(
        HistoryCase{{"NothingToUndoOrRedo"}, "u- r-", {}},
        HistoryCase{{"OneStepOfThreeCells"}, "| 0:3 1:3 2:3 u", {}},
        HistoryCase{{"UndoThenRedo"}, "| 0:3 1:3 u r r-", {{0, 0, 3}, {1, 0, 3}}},
        HistoryCase{{"TwoSteps"}, "| 0:3 | 1:4 u", {{0, 0, 3}}},
        HistoryCase{{"UndoingEverything"}, "| 0:3 | 1:4 u u u-", {}},
        HistoryCase{{"RedoInOrder"}, "| 0:3 | 1:4 | 2:5 u u u r r", {{0, 0, 3}, {1, 0, 4}}},
        HistoryCase{
            {"ANewChangeDropsTheRedoSteps"}, "| 0:3 | 1:4 u | 2:5 r-", {{0, 0, 3}, {2, 0, 5}}},
        HistoryCase{{"ACellChangedTwiceInAStroke"}, "| 0:3 0:4 u r", {{0, 0, 4}}},
        HistoryCase{{"AChangeAtOnceIsAStepOfItsOwn"}, "| 0:3 =1:4 2:5 u", {{0, 0, 3}, {1, 0, 4}}},
        HistoryCase{{"AChangeAtOnceThatChangesNothingIsNoStep"}, "| 0:3 =0:3 u u-", {}},
        HistoryCase{{"AChangeAfterUndoIsANewStep"}, "| 0:3 u 1:4 u r", {{1, 0, 4}}},
        HistoryCase{{"AChangeAfterRedoIsANewStep"}, "| 0:3 u r 1:4 u", {{0, 0, 3}}}),
    test::caseName<HistoryCase>);

TEST(MapHistoryDepthTest, KeepsTheLastHundredSteps) {
    ASSERT_EQ(MapHistory::Depth, 100u);
    MapHistory history;
    TileMap map;
    for (int step = 0; step < 101; ++step) {
        history.closeStep();
        history.changing(map);
        map.setAtPosition(step, 1);
    }
    int undone = 0;
    while (history.undo(map)) {
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    test::expectCells(map, {{0, 0, 1}});
    int redone = 0;
    while (history.redo(map)) {
        ++redone;
    }
    EXPECT_EQ(redone, 100);
    EXPECT_EQ(map.atPosition(100), 1);
    EXPECT_EQ(map.atPosition(101), 0);
}

} // namespace
} // namespace morvane
