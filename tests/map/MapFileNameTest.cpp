/*
 * Checks how GetFileName turns a directory and a level given as text into a map file path, and
 * which message it returns when the level cannot be used. One table pairs accepted levels with
 * their paths; two lists hold refused levels, split by message.
 */
#include "MapFileName.h"

#include <gtest/gtest.h>
#include <string>

using morvane::ErrorOr;
using morvane::GetFileName;

TEST(MapFileName, JoinsDirectoryMapLevelAndExtension) {
    struct Case {
        const char* directory;
        const char* level;
        const char* name;
    };
    // The level is read as a number and written back, so 007 gives map7 and -0 gives map0. The
    // directory goes in front unchanged, so without a closing separator its last part runs into
    // the file name.
    const Case cases[] = {
        {"C:\\junk\\", "0", "C:\\junk\\map0.z80"},
        {"C:\\junk\\", "007", "C:\\junk\\map7.z80"},
        {"C:\\junk\\", " 12 ", "C:\\junk\\map12.z80"},
        {"C:\\junk\\", "-1", "C:\\junk\\map-1.z80"},
        {"C:\\junk\\", "+5", "C:\\junk\\map5.z80"},
        {"C:\\junk\\", "-0", "C:\\junk\\map0.z80"},
        {"C:\\junk\\", "\t3\t", "C:\\junk\\map3.z80"},
        {"C:\\junk\\", "2147483647", "C:\\junk\\map2147483647.z80"},
        {"C:\\junk\\", "-2147483648", "C:\\junk\\map-2147483648.z80"},
        {"/home/ann/junk/", "3", "/home/ann/junk/map3.z80"},
        {"/home/ann/levels", "3", "/home/ann/levelsmap3.z80"},
        {"", "1", "map1.z80"},
        {"/tmp/my maps/é/", "2", "/tmp/my maps/é/map2.z80"},
    };
    for (const Case& c : cases) {
        const ErrorOr<std::string> name = GetFileName(c.directory, c.level);
        ASSERT_TRUE(name) << "level '" << c.level << "': " << name.error().message;
        EXPECT_EQ(*name, c.name) << "level '" << c.level << "'";
    }
}

namespace {

// The message reaches the window as a storage error does.
void expectNoName(const char* level, const char* message) {
    const ErrorOr<std::string> status = GetFileName("C:\\junk\\", level);
    ASSERT_FALSE(status) << "level '" << level << "'";
    EXPECT_EQ(status.error().message, message) << "level '" << level << "'";
}

} // namespace

TEST(MapFileName, FormsNoNameForALevelThatIsNotAWholeNumber) {
    // Outer spaces and tabs are dropped, but a newline is refused. In 99999999999a the stray
    // letter decides the message, not the size.
    const char* levels[] = {"",    "   ", "1.5", "abc", "1a",           "a1",
                            "1 2", "+",   "-",   "+-1", "--1",          "0x10",
                            "1e3", "１",  "4,",  "\n4", "99999999999a", "- 2147483648"};
    for (const char* level : levels) {
        expectNoName(level, "The level must be a whole number.");
    }
}

TEST(MapFileName, NamesTheRangeForAWholeNumberBeyondIt) {
    // Leading zeros do not matter: the last entry is simply one above the maximum.
    const char* levels[] = {"2147483648", "-2147483649", " +99999999999999999999 ",
                            "0000000000002147483648"};
    for (const char* level : levels) {
        expectNoName(level, "The level must be a number from -2147483648 to 2147483647.");
    }
}
