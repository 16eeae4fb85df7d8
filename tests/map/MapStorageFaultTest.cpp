// Saves that fail: part way through writing, in a directory that has gone, and on targets the
// user may not write. The old file always keeps its bytes and no temporary file is left.
#include "CaseName.h"
#include "FailingFiles.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include "AsOtherUser.h"

#include <sys/stat.h>
#endif

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

const std::string OldFile = ",$F3,$2A,$FF\r\n";

struct WriteFault {
    const char* name;
    bool oldFileExists;
    std::size_t bytesBeforeFailure;
};

class FailingWrite : public ::testing::TestWithParam<WriteFault> {};

TEST_P(FailingWrite, KeepsTheOldFileAndLeavesNoTemporaryFile) {
    const WriteFault& c = GetParam();
    TempDirectory dir;
    const std::string name = dir.file("map3.z80");
    if (c.oldFileExists) {
        writeBytes(name, OldFile);
    }

    const test::FailingWrites files(c.bytesBeforeFailure);
    const ErrorOr<void> status = MapStorage(files).SaveMap(name, TileMap{});

    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Could not save " + name + ": No space left on device");
    if (c.oldFileExists) {
        EXPECT_EQ(readBytes(name), OldFile);
        EXPECT_EQ(dir.entries(), Names{"map3.z80"});
    } else {
        EXPECT_EQ(dir.entries(), Names{});
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FailingWrite,
                         ::testing::Values(WriteFault{"FirstByte", true, 0},
                                           WriteFault{"SecondByte", true, 1},
                                           WriteFault{"HalfTheLine", true, 99},
                                           WriteFault{"BeforeTheLineEnd", true, 196},
                                           WriteFault{"LastByte", true, 197},
                                           WriteFault{"NewFileFirstByte", false, 0},
                                           WriteFault{"NewFileLastByte", false, 197}),
                         morvane::test::caseName<WriteFault>);

// The seam lets exactly the allowed bytes through: a save that needs no more succeeds.
TEST(FailingWriteSeam, ASaveWithinTheAllowanceSucceeds) {
    TempDirectory dir;
    const std::string name = dir.file("map3.z80");
    writeBytes(name, OldFile);
    const test::FailingWrites files(198);
    const ErrorOr<void> status = MapStorage(files).SaveMap(name, TileMap{});
    EXPECT_TRUE(status);
    EXPECT_EQ(readBytes(name), AllZeroFile);
    EXPECT_EQ(dir.entries(), Names{"map3.z80"});
}

// A load whose read fails says why and leaves the grid cleared, not half filled; the file stays.
TEST(FailingRead, ClearsTheGridAndKeepsTheFile) {
    TempDirectory dir;
    const std::string name = dir.file("map3.z80");
    writeBytes(name, OldFile);
    const test::FailingReads files;
    TileMap map = gridOf({{0, 768, 6}});

    const ErrorOr<void> status = MapStorage(files).LoadMap(name, map);

    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Could not load " + name + ": Input/output error");
    EXPECT_EQ(map, TileMap{});
    EXPECT_EQ(readBytes(name), OldFile);
    EXPECT_EQ(dir.entries(), Names{"map3.z80"});
}

TEST(SaveMap, FailsWhenTheDirectoryVanishedSinceTheLastSave) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.file("levels"));
    const std::string name = dir.file("levels/map8.z80");
    ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
    std::filesystem::remove_all(dir.file("levels"));

    const ErrorOr<void> status = storage.SaveMap(name, gridOf({{0, 3, 4}}));

    ASSERT_FALSE(status);
#ifndef _WIN32
    EXPECT_EQ(status.error().message, "Could not save " + name + ": No such file or directory");
#else
    EXPECT_EQ(status.error().message.rfind("Could not save " + name + ": ", 0), 0u)
        << status.error().message;
#endif
    EXPECT_EQ(dir.entries(), Names{});
}

#ifndef _WIN32

struct RefusedTarget {
    const char* name;
    mode_t fileMode;      // of the existing map3.z80
    mode_t directoryMode; // of the directory it is in
    bool targetIsDirectory;
    const char* why;
};

class RefusedSave : public ::testing::TestWithParam<RefusedTarget> {};

TEST_P(RefusedSave, IsRefusedForAnOrdinaryUserAndChangesNothing) {
    const RefusedTarget& c = GetParam();
    TempDirectory dir;
    const std::string name = dir.file("map3.z80");
    if (c.targetIsDirectory) {
        std::filesystem::create_directory(name);
        writeBytes(dir.file("map3.z80/inside"), OldFile);
    } else {
        writeBytes(name, OldFile);
        ASSERT_EQ(::chmod(name.c_str(), c.fileMode), 0);
    }
    const std::optional<test::OtherUser> user = test::otherUser();
    if (::geteuid() == 0 && user) {
        // The user owns the directory and the file, so only the modes stand in the way.
        ASSERT_EQ(::chown(dir.path().c_str(), user->user, user->group), 0);
        ASSERT_EQ(::chown(name.c_str(), user->user, user->group), 0);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), c.directoryMode), 0);

    const std::optional<std::string> message = test::runAsOtherUser([&] {
        const ErrorOr<void> status = storage.SaveMap(name, TileMap{});
        return status ? "" : status.error().message;
    });
    ::chmod(dir.path().c_str(), 0700);

    MORVANE_REQUIRE_OTHER_USER(message);
    EXPECT_NE(user->user, 0u);
    EXPECT_EQ(*message, "Could not save " + name + ": " + c.why);
    if (c.targetIsDirectory) {
        EXPECT_TRUE(std::filesystem::is_directory(name));
        EXPECT_EQ(readBytes(dir.file("map3.z80/inside")), OldFile);
    } else {
        EXPECT_EQ(readBytes(name), OldFile);
    }
    EXPECT_EQ(dir.entries(), Names{"map3.z80"});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedSave,
    ::testing::Values(
        // A rename would replace the file without asking it, so the save must ask first.
        RefusedTarget{"ReadOnlyFile", 0444, 0755, false, "Permission denied"},
        RefusedTarget{"TargetIsADirectory", 0, 0755, true, "Is a directory"}),
    morvane::test::caseName<RefusedTarget>);

#endif

} // namespace
