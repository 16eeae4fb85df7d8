/*
 * Saves and loads levels in temporary folders and checks three things: the bytes on disk, the grid
 * handed back, and what else the folder holds afterwards. Each test makes its own TempDirectory,
 * so the tests can run in any order. Loads mostly start from a painted grid, so that cells which
 * should have been cleared or overwritten are noticed. Failures come back as an ErrorOr whose
 * message begins with the action and the file name; the system's reason after it is compared word
 * for word only outside Windows.
 */
#include "MapStorage.h"

#include "MapCodec.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

// Has non-zero cells at the first position, in the middle and at the last, so it differs from a
// cleared grid at both ends. Its 40 cells of tile 15 also need more than one token when saved.
TileMap paintedGrid() {
    return gridOf({{0, 5, 3}, {100, 40, 15}, {767, 1, 9}});
}

TEST(SaveMap, WritesExactlyTheLineAndCrLf) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
    EXPECT_EQ(readBytes(name), AllZeroFile);
    // 48 runs and the end marker are 49 tokens of four bytes, 196 in all, and CR LF makes 198.
    EXPECT_EQ(readBytes(name).size(), 198u);
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
}

TEST(SaveMap, ReplacesTheWholeOfAnExistingFile) {
    TempDirectory dir;
    const std::string name = dir.file("map2.z80");
    // Far longer than any saved level, so writing over the start without cutting the rest would
    // leave x bytes behind.
    writeBytes(name, std::string(5000, 'x'));
    ASSERT_TRUE(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})));
    // The 766 zeros between the two painted cells are 47 runs of 16 and one of 14, which is
    // written $D0.
    EXPECT_EQ(readBytes(name), ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF\r\n");
    EXPECT_EQ(dir.entries(), Names{"map2.z80"});
}

TEST(SaveMap, RandomGridsSurviveSaveThenLoad) {
    TempDirectory dir;
    const std::string name = dir.file("map1.z80");
    std::mt19937 random(7);
    for (int i = 0; i < 60; ++i) {
        // Even rounds draw each cell alone and give short runs; odd rounds give long ones, where
        // runs of tile 15 must be split around the end marker.
        const TileMap grid = i % 2 == 0 ? test::randomTiles(random) : test::randomLongRuns(random);
        ASSERT_TRUE(storage.SaveMap(name, grid));
        TileMap loaded = paintedGrid();
        ASSERT_TRUE(storage.LoadMap(name, loaded));
        ASSERT_EQ(loaded, grid);
    }
    EXPECT_EQ(dir.entries(), Names{"map1.z80"});
}

TEST(LoadMap, ReadsTheGridOfAFile) {
    TempDirectory dir;
    const std::string name = dir.file("map5.z80");
    writeBytes(name, ",$2A,$1b,$FF\r\n");
    TileMap map = paintedGrid();
    ASSERT_TRUE(storage.LoadMap(name, map));
    // $2A is three cells of tile 10 and $1b two of tile 11, the lower-case digit counting like a
    // capital. The cells after the end marker are 0 although the grid was painted before.
    EXPECT_EQ(map, gridOf({{0, 3, 10}, {3, 2, 11}}));
    EXPECT_EQ(readBytes(name), ",$2A,$1b,$FF\r\n");
}

TEST(LoadMap, AMissingFileClearsTheGridAndCreatesNothing) {
    TempDirectory dir;
    struct Case {
        std::string name;
    };
    // A missing folder counts as an empty level just as a missing file does, and loading must not
    // create it.
    const Case cases[] = {{dir.file("map0.z80")}, {dir.file("absent/map0.z80")}};
    for (const Case& c : cases) {
        TileMap map = paintedGrid();
        EXPECT_TRUE(storage.LoadMap(c.name, map)) << c.name;
        EXPECT_EQ(map, TileMap{});
        EXPECT_EQ(dir.entries(), Names{});
    }
}

TEST(LoadMap, AnEmptyFileClearsTheGridAndIsRemoved) {
    TempDirectory dir;
    const std::string name = dir.file("map4.z80");
    writeBytes(name, "");
    TileMap map = paintedGrid();
    EXPECT_TRUE(storage.LoadMap(name, map));
    EXPECT_EQ(map, TileMap{});
    EXPECT_EQ(dir.entries(), Names{});
}

TEST(LoadMap, ANameThatCannotBeReadIsAnErrorAndLeavesTheGridCleared) {
    TempDirectory dir;
    const std::string name = dir.file("map3.z80");
    // A folder in the file's place exists but cannot be read as a file, so it must not be taken
    // for a missing level.
    std::filesystem::create_directory(name);
    TileMap map = paintedGrid();
    const ErrorOr<void> status = storage.LoadMap(name, map);
    ASSERT_FALSE(status);
#ifndef _WIN32
    EXPECT_EQ(status.error().message, "Could not load " + name + ": Is a directory");
#else
    // rfind from position 0 matches only at the start, which checks the prefix and leaves the
    // system's wording open.
    EXPECT_EQ(status.error().message.rfind("Could not load " + name + ": ", 0), 0u)
        << status.error().message;
#endif
    EXPECT_EQ(map, TileMap{});
    EXPECT_TRUE(std::filesystem::is_directory(name));
}

// A save that cannot happen names the file and the system's reason, and leaves every file
// as it was.
TEST(SaveMap, FailuresNameTheFileAndLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::string target;   // relative to the test directory
        std::string posixWhy; // the system's reason on POSIX systems
    };
    const Case cases[] = {
        {"MissingDirectory", "absent/map3.z80", "No such file or directory"},
        {"PathThroughAFile", "plain/map3.z80", "Not a directory"},
        {"TargetIsADirectory", "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        writeBytes(dir.file("plain"), "keep me");
        std::filesystem::create_directory(dir.file("folder"));
        // Keeps the folder from being empty, so the test can also tell whether its contents
        // survive a save aimed at it.
        writeBytes(dir.file("folder/inside"), "and me");
        const std::string target = dir.file(c.target);

        const ErrorOr<void> status = storage.SaveMap(target, paintedGrid());

        ASSERT_FALSE(status);
#ifndef _WIN32
        EXPECT_EQ(status.error().message, "Could not save " + target + ": " + c.posixWhy);
#else
        EXPECT_EQ(status.error().message.rfind("Could not save " + target + ": ", 0), 0u);
#endif
        EXPECT_EQ(dir.entries().size(), 2u);
        EXPECT_EQ(readBytes(dir.file("plain")), "keep me");
        EXPECT_EQ(readBytes(dir.file("folder/inside")), "and me");
        // A default-constructed directory_iterator is the end, so the distance is the number of
        // entries: only "inside", with no temporary file next to it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("folder")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// The system would read such a name only up to the NUL byte and reach the file "notes" instead:
// loading would remove it (it is empty) and saving might replace it.
TEST(MapStorage, ANameHoldingANulByteIsRefusedAndReachesNoOtherFile) {
    TempDirectory dir;
    const std::string other = dir.file("notes");
    writeBytes(other, "");
    // The NUL is added as a one-character string because a plain literal starting with \0 would be
    // appended as an empty one.
    const std::string name = other + std::string(1, '\0') + "/map0.z80";

    TileMap map = paintedGrid();
    const ErrorOr<void> loaded = storage.LoadMap(name, map);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message.rfind("Could not load " + name + ": ", 0), 0u);
    EXPECT_EQ(map, TileMap{});

    const ErrorOr<void> saved = storage.SaveMap(name, paintedGrid());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message.rfind("Could not save " + name + ": ", 0), 0u);

    // An empty file is removed when it is loaded under its own name, so finding "notes" still here
    // shows that the load did not reach it.
    EXPECT_EQ(dir.entries(), Names{"notes"});
    EXPECT_EQ(readBytes(other), "");
}

#ifndef _WIN32
TEST(SaveMap, KeepsTheExistingFilesPermissions) {
    TempDirectory dir;
    const std::string name = dir.file("map6.z80");
    writeBytes(name, AllZeroFile);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    ASSERT_TRUE(storage.SaveMap(name, paintedGrid()));
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permission bits to
    // compare.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A level kept elsewhere and linked into the folder stays linked: the save goes to the file the
// link names, and neither folder is left with anything new.
TEST(SaveMap, ThroughASymbolicLinkReplacesTheLinkedFile) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.file("levels"));
    std::filesystem::create_directory(dir.file("junk"));
    const std::string linked = dir.file("levels/castle.z80");
    const std::string link = dir.file("junk/map4.z80");
    writeBytes(linked, AllZeroFile);
    // A relative target is resolved from the link's own folder, junk, and not from the working
    // folder.
    std::filesystem::create_symlink("../levels/castle.z80", link);

    ASSERT_TRUE(storage.SaveMap(link, paintedGrid()));

    // Renaming a new file onto the link's own name would put a regular file in its place and leave
    // the linked level unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(linked), encodeMap(paintedGrid()) + "\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("levels")),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("junk")),
                            std::filesystem::directory_iterator()),
              1);
    TileMap loaded;
    ASSERT_TRUE(storage.LoadMap(link, loaded));
    EXPECT_EQ(loaded, paintedGrid());
}
#endif

} // namespace
