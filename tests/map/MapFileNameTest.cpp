#include "MapFileName.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using morvane::GetFileName;

TEST(MapFileName, JoinsDirectoryMapLevelAndExtension) {
    struct Case {
        const char* directory;
        const char* level;
        const char* name;
    };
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
        EXPECT_EQ(GetFileName(c.directory, c.level), std::optional<std::string>(c.name))
            << "level '" << c.level << "'";
    }
}

TEST(MapFileName, FormsNoNameForALevelThatIsNotAWholeNumber) {
    const char* levels[] = {"",
                            "   ",
                            "1.5",
                            "abc",
                            "1a",
                            "a1",
                            "1 2",
                            "+",
                            "-",
                            "+-1",
                            "--1",
                            "0x10",
                            "1e3",
                            "１",
                            "4,",
                            "\n4",
                            "2147483648",
                            "-2147483649",
                            "99999999999999999999"};
    for (const char* level : levels) {
        EXPECT_EQ(GetFileName("C:\\junk\\", level), std::nullopt) << "level '" << level << "'";
    }
}
