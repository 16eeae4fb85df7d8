// The window's commands on every toolkit: the start-up load, Load and Save of the level typed,
// Clear with its question, closing the window, scrolling the map view by clicks on the scroll
// bar and by dragging its thumb, and what the user sees when a file or a level is bad.
#include "CaseName.h"
#include "ExpectedMap.h"
#include "WindowDriver.h"
#include "cases/CommandCases.h"
#include "cases/LevelFiles.h"
#include "frmMorvane.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::Files;
using test::filesIn;
using test::putFile;
using test::WindowDriver;

// The window open on level 0 of the test's level folder, which holds ThreeFives.
frmMorvane& openOnThreeFives(WindowDriver& window) {
    // The file must be there before the load. Opening the window reads the start folder, not this
    // one, so the level is loaded explicitly afterwards.
    putFile(window.levelFolder() + "map0.z80", ThreeFives);
    frmMorvane& form = window.open();
    window.loadLevel("0");
    return form;
}

// A click on the palette, then on the map, as the user makes them.
void clickAt(WindowDriver& window, Surface on, float x, float y) {
    // The position is measured on the surface itself, not on the part in view: a map scrolled down
    // by 768 is clicked 250 pixels into the view at y = 768 + 250.
    window.mouseThroughWindow(press(on, x, y, Left));
    window.mouseThroughWindow(release(on, x, y, Left));
    window.settle();
}

// ---- Start-up ---------------------------------------------------------------------------------

struct StartCase : test::NamedCase {
    // Prepares the start folder (which does not exist to begin with).
    std::function<void(const WindowDriver& window, const std::string& junk)> prepare;
    // The filled cells expected after start-up, each as column, row and tile. An empty list means
    // an empty map.
    std::vector<Cell> cells;
    // Everything the start folder must hold afterwards, by name and content. A folder inside it is
    // listed with a slash after its name and empty content.
    Files filesAfter;
    std::vector<std::string> errors; // each after the start folder's name
};

const StartCase StartCases[] = {
    {"NoFolder", [](const WindowDriver&, const std::string&) {}, {}, {}, {}},
    {"EmptyFolder",
     [](const WindowDriver&, const std::string& junk) { test::makeFolder(junk); },
     {},
     {},
     {}},
    {"Level0Present",
     [](const WindowDriver& window, const std::string& junk) {
         test::makeFolder(junk);
         putFile(window.pathIn(junk, "map0.z80"), ThreeFives);
         // A second level with other content: loading the wrong file would show in the cells, and
         // both files must still be unchanged afterwards.
         putFile(window.pathIn(junk, "map1.z80"), SixteenOnes);
     },
     ThreeFivesCells,
     {{"map0.z80", ThreeFives}, {"map1.z80", SixteenOnes}},
     {}},
    {"EmptyLevel0IsRemoved",
     [](const WindowDriver& window, const std::string& junk) {
         test::makeFolder(junk);
         // A file of no bytes. The expected file list is empty, so start-up must delete it, while
         // the folder itself has to stay.
         putFile(window.pathIn(junk, "map0.z80"), "");
     },
     {},
     {},
     {}},
    {"UnreadableLevel0IsReported",
     [](const WindowDriver& window, const std::string& junk) {
         // A folder in the file's place makes the load fail without relying on file permissions.
         // The start must report it, leave it there and show an empty map.
         test::makeFolder(window.pathIn(junk, "map0.z80"));
     },
     {},
     {{"map0.z80/", ""}},
     // The map core tells a folder from a file it may not read, on every system.
     {"map0.z80: Is a directory"}},
};

class WindowStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(WindowStartTest, LoadsLevel0FromTheStartFolder) {
    const StartCase& c = GetParam();
    WindowDriver window;
    // Must run before open(), which does the start-up load.
    c.prepare(window, window.junkFolder());
    frmMorvane& form = window.open();

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith(c.cells));
    // The map image is 192 x 1024 but the holder shows 192 x 256 of it, so the screen is compared
    // with the top quarter. Checking the screen as well as the backing image proves that the
    // drawing was also refreshed.
    test::expectSameImage(window.onScreen("Holder"),
                          test::mapImageWith(c.cells).copy(0, 0, 192, 256));
    EXPECT_EQ(window.placement("Map").left, 0);
    EXPECT_EQ(window.placement("Map").top, 0);
    EXPECT_EQ(form.currentTile(), 0);
    EXPECT_EQ(window.placement("ShapeSel").left, 0);
    EXPECT_EQ(window.placement("ShapeSel").top, 0);
    EXPECT_EQ(filesIn(window.junkFolder()), c.filesAfter);
    // A missing folder and an empty one both give an empty file list, so this tells them apart:
    // start-up must not create the folder.
    EXPECT_EQ(test::exists(window.junkFolder()), c.name != "NoFolder");
    std::vector<std::string> errors;
    for (const std::string& error : c.errors) {
        // Turns "map0.z80: Is a directory" into the whole message, with the start folder's path
        // before the file name.
        errors.push_back("Could not load " + window.pathIn(window.junkFolder(), error));
    }
    EXPECT_EQ(window.dialogs().errors, errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowStartTest, ::testing::ValuesIn(StartCases),
                         test::caseName<StartCase>);

// ---- Load, Save and closing -------------------------------------------------------------------

TEST(WindowCommandsTest, LoadAndSaveUseTheLevelInTheFieldsAtThatMoment) {
    WindowDriver window;
    // The two levels differ, so the cells show which file was really loaded.
    putFile(window.levelFolder() + "map0.z80", SixteenOnes);
    putFile(window.levelFolder() + "map2.z80", ThreeFives);
    frmMorvane& form = window.open();

    window.loadLevel("2");
    test::expectCells(form.tileMap(), ThreeFivesCells);
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith(ThreeFivesCells));

    // Blanks and the leading zero must drop out: " 03 " names map3.z80. Level 2 is the one loaded,
    // yet its file must stay as it was, since the save goes by the field at the moment of the
    // click.
    window.setText("txtLvl", " 03 ");
    window.click("cmdSave");
    EXPECT_EQ(filesIn(window.levelFolder()), (Files{{"map0.z80", SixteenOnes},
                                                    {"map2.z80", ThreeFives},
                                                    {"map3.z80", ThreeFivesSaved}}));

    // Saving over a file replaces all of it.
    window.setText("txtLvl", "0");
    window.click("cmdSave");
    EXPECT_EQ(filesIn(window.levelFolder())["map0.z80"], ThreeFivesSaved);

    window.loadLevel("7"); // no such file: an empty map, and nothing created
    test::expectCells(form.tileMap(), {});
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith({}));
    EXPECT_FALSE(test::exists(window.levelFolder() + "map7.z80"));
    // A level without a file is no error, unlike a folder standing in the file's place.
    EXPECT_TRUE(window.dialogs().errors.empty());
}

TEST(WindowCommandsTest, ClosingTheWindowAfterEditsAsksNothingAndWritesNothing) {
    WindowDriver window;
    frmMorvane& form = openOnThreeFives(window);
    // Tiles are 16 pixels wide, so x = 20 on the palette picks tile 20 / 16 = 1, and (100, 100) on
    // the map is cell (6, 6).
    clickAt(window, Surface::Palet, 20, 8);
    clickAt(window, Surface::Map, 100, 100);
    // Makes sure there is an unsaved edit; without one, closing silently would prove nothing.
    ASSERT_EQ(form.tileMap().get(6, 6), 1);

    EXPECT_TRUE(window.close()) << "the window must go and the program's loop end";
    EXPECT_EQ(filesIn(window.levelFolder()), (Files{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(window.dialogs().questions.empty());
}

// ---- Clear -------------------------------------------------------------------------------------

class WindowClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(WindowClearTest, AsksThenRedrawsTheMap) {
    const ClearCase& c = GetParam();
    WindowDriver window;
    frmMorvane& form = openOnThreeFives(window);
    // Picks tile 70 / 16 = 4. The window starts on tile 0, so a Clear that reset the choice would
    // be noticed below.
    clickAt(window, Surface::Palet, 70, 8);
    ASSERT_EQ(form.currentTile(), 4);
    // Scribble over the map image, so that only a redraw brings the map back.
    window.fill("Map", test::rgb(0, 0, 255));
    // Filling changes only the backing image; the refresh brings the blue to the screen too, so
    // the screen check below also depends on a redraw.
    window.refresh("Map");
    // Set before the click, because the question is asked and answered while the click is handled.
    window.dialogs().answer = c.answer;

    window.click("cmdClear");

    // An ASSERT, since the next lines index the first question and must not run on an empty list.
    ASSERT_EQ(window.dialogs().questions.size(), 1u);
    EXPECT_EQ(window.dialogs().questions[0].title, "Warning!");
    EXPECT_EQ(window.dialogs().questions[0].text, "Clear!  Are you sure?");
    test::expectCells(form.tileMap(), c.cellsAfter);
    // The blue must be gone in each case, whatever the answer: the map is redrawn even when the
    // cells are kept.
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith(c.cellsAfter));
    test::expectSameImage(window.onScreen("Holder"),
                          test::mapImageWith(c.cellsAfter).copy(0, 0, 192, 256));
    EXPECT_EQ(form.currentTile(), 4);
    // Clear works on the map in memory only; the level's file changes at the next save.
    EXPECT_EQ(filesIn(window.levelFolder()), (Files{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(window.dialogs().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowClearTest, ::testing::ValuesIn(ClearCases),
                         test::caseName<ClearCase>);

// ---- Scrolling ---------------------------------------------------------------------------------

class WindowScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(WindowScrollTest, ClicksMoveTheMapInsideTheHolder) {
    const ScrollCase& c = GetParam();
    WindowDriver window;
    window.open();
    for (ScrollPart part : c.clicks) {
        window.clickScrollBar(part);
    }
    EXPECT_EQ(window.scrollValue(), c.value);
    EXPECT_EQ(window.placement("Map").left, 0);
    // The map is moved up inside the holder by the scroll value: at value 768 its top is at -768,
    // and the view begins at row 768 / 16 = 48.
    EXPECT_EQ(window.placement("Map").top, -c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowScrollTest, ::testing::ValuesIn(ScrollCases),
                         test::caseName<ScrollCase>);

TEST(WindowScrollTest, DraggingTheThumbMovesTheMapAsItGoes) {
    WindowDriver window;
    window.open();
    // If the callback never runs, dragged stays at -1 and the ASSERT_GT below ends the test, so
    // the start values are never taken for readings.
    int dragged = -1;
    int valueWhileDragged = -1;
    int mapTopWhileDragged = 1;
    // The callback reads the window while the thumb is still held. Where the thumb lands is read
    // back, not worked out from 60, so the test does not depend on a toolkit's scroll bar
    // measurements.
    window.dragThumb(60, [&] {
        dragged = window.thumbPosition();
        valueWhileDragged = window.scrollValue();
        mapTopWhileDragged = window.placement("Map").top;
    });

    ASSERT_GT(dragged, 0);
    EXPECT_EQ(valueWhileDragged, 0) << "the value itself changes only when the thumb is let go";
    EXPECT_EQ(mapTopWhileDragged, -dragged);
    // Letting go must make the thumb's last position the value, without a jump: thumb, value and
    // map all agree afterwards.
    EXPECT_EQ(window.scrollValue(), dragged);
    EXPECT_EQ(window.thumbPosition(), dragged);
    EXPECT_EQ(window.placement("Map").left, 0);
    EXPECT_EQ(window.placement("Map").top, -dragged);
}

TEST(WindowScrollTest, AtTheEndTheViewShowsRows48To63AndAClickPaintsThere) {
    WindowDriver window;
    // Its tiles lie at column 0, row 48 and column 11, row 63, the first and last cells of the
    // lowest view, so a view off by even one row would show.
    putFile(window.levelFolder() + "map0.z80", TwoFarDown);
    frmMorvane& form = window.open();
    window.loadLevel("0");
    for (int i = 0; i < 3; ++i) {
        window.clickScrollBar(ScrollPart::TrackBelowThumb);
    }

    // The furthest the map can go: 1024 pixels of map less 256 of view.
    EXPECT_EQ(window.placement("Map").top, -768);
    test::expectSameImage(window.onScreen("Holder"),
                          test::mapImageWith(TwoFarDownCells).copy(0, 768, 192, 256));

    // Choose tile 2, then click 250 pixels down the view: the map under it is at 768 + 250, row
    // 48 + 15, column 100 / 16.
    clickAt(window, Surface::Palet, 40, 8);
    clickAt(window, Surface::Map, 100, 768 + 250);
    // The two loaded cells and the painted one: y = 1018 gives row 1018 / 16 = 63, and x = 40 on
    // the palette gave tile 2.
    const std::vector<Cell> after = {{0, 48, 1}, {11, 63, 3}, {6, 63, 2}};
    test::expectCells(form.tileMap(), after);
    test::expectSameImage(window.onScreen("Holder"),
                          test::mapImageWith(after).copy(0, 768, 192, 256));
}

// ---- Errors -------------------------------------------------------------------------------------

TEST(WindowErrorTest, AFailedSaveIsShownAndChangesNothing) {
    WindowDriver window;
    frmMorvane& form = openOnThreeFives(window);
    const Files before = filesIn(window.levelFolder());

    // The empty name yields the folder's path with its separator at the end, so that "map0.z80"
    // can be put straight after it below. The folder is never created.
    const std::string missing = window.pathIn(window.levelFolder() + "missing", "");
    window.setText("txtDir", missing);
    window.click("cmdSave");

    ASSERT_EQ(window.dialogs().errors.size(), 1u);
    const std::string& error = window.dialogs().errors[0];
    const std::string named = "Could not save " + missing + "map0.z80: ";
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the failed file's path.
    EXPECT_EQ(error.rfind(named, 0), 0u) << error;
    EXPECT_GT(error.size(), named.size()) << error;
    // The wording of the reason is compared only where the driver can tell it; otherwise it is
    // enough that some reason follows the path.
    if (const auto reason = window.missingFolderReason()) {
        EXPECT_EQ(error, named + *reason);
    }
    test::expectCells(form.tileMap(), ThreeFivesCells);
    // Also shows that the save did not create the missing folder.
    EXPECT_EQ(filesIn(window.levelFolder()), before);
}

TEST(WindowErrorTest, AFailedLoadIsShownWithTheMapCleared) {
    WindowDriver window;
    test::makeFolder(window.levelFolder() + "map1.z80");
    // A filled map is loaded first, so that the clearing by the failed load can be seen.
    frmMorvane& form = openOnThreeFives(window);

    window.loadLevel("1");

    EXPECT_EQ(window.dialogs().errors,
              std::vector<std::string>{"Could not load " + window.levelFolder() + "map1.z80" +
                                       ": Is a directory"});
    // A failed load empties the grid and redraws it, whereas a failed save or a bad level leaves
    // the cells alone.
    test::expectCells(form.tileMap(), {});
    test::expectSameImage(window.backingImage("Map"), test::mapImageWith({}));
}

class WindowBadLevelTest : public ::testing::TestWithParam<BadLevelCase> {};

TEST_P(WindowBadLevelTest, IsShownAndNothingElseHappens) {
    const BadLevelCase& c = GetParam();
    WindowDriver window;
    frmMorvane& form = openOnThreeFives(window);
    window.fill("Map", test::rgb(0, 0, 255)); // a redraw would paint over this
    const Files before = filesIn(window.levelFolder());

    window.setText("txtLvl", c.level);
    // The case names the button too, so a bad level can be tried with more than one command.
    window.click(c.command);

    EXPECT_EQ(window.dialogs().errors, std::vector<std::string>{c.message});
    test::expectCells(form.tileMap(), ThreeFivesCells);
    // One pixel is enough: a redraw covers the whole image in black and white, so blue at the
    // corner means that none took place.
    EXPECT_EQ(window.backingImage("Map").at(0, 0), test::rgb(0, 0, 255));
    EXPECT_EQ(filesIn(window.levelFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowBadLevelTest, ::testing::ValuesIn(BadLevelCases),
                         test::caseName<BadLevelCase>);

} // namespace
} // namespace morvane
