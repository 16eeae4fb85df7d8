// Saves killed at random moments, what killed saves leave behind, and another program's save
// arriving while a load removes an empty file.
#include "CaseName.h"
#include "FailingFiles.h"
#include "FileSystem.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Killed saves -----------------------------------------------------------------------------

struct Level {
    TileMap grid;
    std::string file;
};

const Level Levels[] = {
    {TileMap{}, AllZeroFile},
    {gridOf({{0, 768, 3}}), repeated(",$F3", 48) + ",$FF\r\n"},
    {gridOf({{0, 1, 1}, {767, 1, 2}}), ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF\r\n"},
};

struct KillCase {
    const char* name;
    const FileSystem& files;
};

const FileSystem SystemFiles;
const test::NoUnnamedFiles NamedTemporaries;

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KilledSave : public ::testing::TestWithParam<KillCase> {};

// A child saves the levels in turn, each child starting at another one, until it is killed, four
// hundred times. After every kill the level is one of the complete files and anything else is
// hidden; the next save removes that.
TEST_P(KilledSave, LeavesACompleteLevelAndNothingElse) {
    const MapStorage saver(GetParam().files);
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    ASSERT_TRUE(saver.SaveMap(name, Levels[0].grid));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delay(0, 3000);
    int leftovers = 0;
    std::set<std::string> seen;
    constexpr int Kills = 400;
    for (int kill = 0; kill < Kills; ++kill) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            const bool told = ::write(started[1], "s", 1) == 1;
            for (std::size_t n = kill; told; ++n) {
                static_cast<void>(saver.SaveMap(name, Levels[n % std::size(Levels)].grid));
            }
            ::_exit(1);
        }
        // The moment of the kill is counted from when the child runs, however busy the machine.
        ::close(started[1]);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string bytes = readBytes(name);
        ASSERT_TRUE(bytes == Levels[0].file || bytes == Levels[1].file || bytes == Levels[2].file)
            << "after kill " << kill << ": " << bytes.size() << " bytes: " << bytes;
        seen.insert(bytes);
        for (const std::string& entry : dir.entries()) {
            if (entry != "map0.z80") {
                ASSERT_EQ(entry.rfind(".morvane-72d3e167-", 0), 0u) << entry;
                ++leftovers;
            }
        }
    }
    ASSERT_TRUE(saver.SaveMap(name, Levels[2].grid));
    EXPECT_EQ(readBytes(name), Levels[2].file);
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
    EXPECT_GE(seen.size(), 2u) << "no save was ever complete when the child was killed";
    if (&GetParam().files == &NamedTemporaries) {
        // Killed while the named file was written: the cleaning above had work to do.
        EXPECT_GT(leftovers, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, KilledSave,
                         ::testing::Values(KillCase{"UnnamedFiles", SystemFiles},
                                           KillCase{"NamedFiles", NamedTemporaries}),
                         morvane::test::caseName<KillCase>);

// A temporary file is removed only by a save of its own level, and only once no writer holds it.
TEST(KilledSave, TheNextSaveRemovesOnlyWhatAWriterThatIsGoneLeft) {
    TempDirectory dir;
    writeBytes(dir.file(".morvane-72d3e167-4000001-0"), ",$F0,$F0");
    writeBytes(dir.file(".morvane-72d3e167-4000002-7"), "");
    writeBytes(dir.file(".morvane-72d3e167-1-3"), ",$F0");
    writeBytes(dir.file(".morvane-307e33f8-4000001-0"), ",$F1");
    writeBytes(dir.file(".morvane-notes"), "mine");
    const int writer = ::open(dir.file(".morvane-72d3e167-1-3").c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    const ErrorOr<void> status = storage.SaveMap(dir.file("map0.z80"), TileMap{});
    ::close(writer);

    ASSERT_TRUE(status);
    EXPECT_EQ(sorted(dir.entries()), (Names{".morvane-307e33f8-4000001-0", ".morvane-72d3e167-1-3",
                                            ".morvane-notes", "map0.z80"}));
    EXPECT_EQ(readBytes(dir.file("map0.z80")), AllZeroFile);
}

// A level named without a folder lives in the working folder, and so do its temporary files.
TEST(KilledSave, WhatIsLeftBesideALevelInTheWorkingFolderIsRemovedToo) {
    TempDirectory dir;
    writeBytes(dir.file(".morvane-72d3e167-4000001-0"), ",$F0,$F0");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const ErrorOr<void> saved = MapStorage(NamedTemporaries).SaveMap("map0.z80", TileMap{});
    TileMap loaded = gridOf({{0, 5, 5}});
    const ErrorOr<void> load = storage.LoadMap("map0.z80", loaded);
    std::filesystem::current_path(before);

    EXPECT_TRUE(saved);
    EXPECT_TRUE(load);
    EXPECT_EQ(loaded, TileMap{});
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
    EXPECT_EQ(readBytes(dir.file("map0.z80")), AllZeroFile);
}

// ---- Removing an empty file -------------------------------------------------------------------

struct InBetween {
    const char* name;
    std::function<void(const std::string&)> happen; // to the level, after it was found empty
    Names left;
    std::string bytes; // of the level, if it is left
};

void PrintTo(const InBetween& c, std::ostream* out) {
    *out << c.name;
}

class EmptyFileRemoval : public ::testing::TestWithParam<InBetween> {};

TEST_P(EmptyFileRemoval, RemovesTheNameOnlyIfItIsStillTheSameEmptyFile) {
    const InBetween& c = GetParam();
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    writeBytes(name, "");
    FileReader file(SystemFiles, name);
    ASSERT_TRUE(file.opened());
    const ErrorOr<std::uint64_t> length = file.size();
    ASSERT_TRUE(length);
    ASSERT_EQ(*length, 0u);

    c.happen(name);
    EXPECT_TRUE(file.closeAndRemoveIfStillEmpty());

    EXPECT_EQ(dir.entries(), c.left);
    if (!c.left.empty()) {
        EXPECT_EQ(readBytes(name), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, EmptyFileRemoval,
    ::testing::Values(InBetween{"NothingHappens", [](const std::string&) {}, {}, ""},
                      InBetween{"AnotherEditorSaves",
                                [](const std::string& name) {
                                    ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
                                },
                                {"map0.z80"},
                                AllZeroFile},
                      InBetween{"AnotherProgramWritesIntoIt",
                                [](const std::string& name) {
                                    std::ofstream(name, std::ios::binary | std::ios::app) << ",$F1";
                                },
                                {"map0.z80"},
                                ",$F1"},
                      InBetween{"ReplacedByAnotherEmptyFile",
                                [](const std::string& name) {
                                    std::filesystem::rename(name, name + ".old");
                                    writeBytes(name, "");
                                    std::filesystem::remove(name + ".old");
                                },
                                {"map0.z80"},
                                ""},
                      InBetween{"RemovedAlready",
                                [](const std::string& name) { std::filesystem::remove(name); },
                                {},
                                ""}),
    morvane::test::caseName<InBetween>);

} // namespace
