// What Win32 adds to the window's commands, tested for every toolkit in WindowCommandsTest.cpp:
// a directory named beyond ASCII.
#include "Win32TestSupport.h"
#include "cases/LevelFiles.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;
using test::folderContents;
using test::writeFile;
using Files = std::map<std::string, std::string>;

// The fields' text reaches the files as UTF-8 and back as the system's own names.
TEST(Win32CommandsTest, ADirectoryWithLettersBeyondAsciiSavesAndLoads) {
    EditorSession session;
    frmMorvane& form = session.open();
    const std::string folder = session.levelPath("Gr\xC3\xBC\xC3\x9F"
                                                 "e \xE6\x97\xA5\xE6\x9C\xAC\\");
    ASSERT_TRUE(std::filesystem::create_directory(test::pathOf(folder)));
    writeFile(folder + "map4.z80", ThreeFives);

    session.setText("txtDir", folder);
    EXPECT_EQ(session.text("txtDir"), folder);
    session.setText("txtLvl", "4");
    session.click("cmdLoad");
    test::expectCells(form.tileMap(), ThreeFivesCells);
    session.setText("txtLvl", "5");
    session.click("cmdSave");

    EXPECT_TRUE(session.dialogs.errors.empty());
    EXPECT_EQ(folderContents(folder),
              (Files{{"map4.z80", ThreeFives}, {"map5.z80", ThreeFivesSaved}}));
    // The name the system holds is the one typed, letter for letter.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(session.levelFolder().c_str()) /
                                        std::filesystem::path(L"Gr\u00FC\u00DFe \u65E5\u672C") /
                                        L"map5.z80"));
}

} // namespace
} // namespace morvane
