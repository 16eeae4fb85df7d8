// Map files on Windows: bytes exactly as written (no text-mode CR LF translation), saving over
// existing files, read-only files, and names with backslashes. Built only for Windows.
#include "MapFileName.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

using namespace morvane;
using morvane::test::gridOf;
using morvane::test::repeated;
using morvane::test::TempDirectory;
using morvane::test::writeBytes;
using Names = std::vector<std::string>;

namespace {

const MapStorage storage;

// The file's bytes through the system's own calls, bypassing the C runtime's text handling.
std::string rawBytes(const std::string& name) {
    const std::wstring wide = std::filesystem::path(name).wstring();
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<cannot open>";
    }
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

const std::string TwoTileFile = ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF\r\n";

TEST(WindowsFiles, TheFileIsTheLineAndCrLfByteForByte) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    ASSERT_EQ(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})), std::nullopt);
    const std::string bytes = rawBytes(name);
    EXPECT_EQ(bytes, TwoTileFile);
    EXPECT_EQ(bytes.size(), 206u);
    EXPECT_EQ(std::filesystem::file_size(name), 206u);
}

TEST(WindowsFiles, SavingOverAnExistingFileReplacesIt) {
    struct Case {
        const char* name;
        std::string old;
    };
    const Case cases[] = {
        {"Longer", std::string(5000, 'x')},
        {"Shorter", ",$FF\r\n"},
        {"TextWithBareLineFeeds", "a\nb\nc\n"},
        {"SavedBefore", test::AllZeroFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::string name = dir.file("map2.z80");
        writeBytes(name, c.old);
        ASSERT_EQ(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})), std::nullopt);
        EXPECT_EQ(rawBytes(name), TwoTileFile);
        EXPECT_EQ(dir.entries(), Names{"map2.z80"});
        ASSERT_EQ(storage.SaveMap(name, TileMap{}), std::nullopt);
        EXPECT_EQ(rawBytes(name), test::AllZeroFile);
    }
}

TEST(WindowsFiles, AReadOnlyFileIsNotReplaced) {
    TempDirectory dir;
    const std::string name = dir.file("map4.z80");
    writeBytes(name, ",$2A,$FF\r\n");
    const std::wstring wide = std::filesystem::path(name).wstring();
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));

    const MapStatus status = storage.SaveMap(name, TileMap{});
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->message, "Could not save " + name + ": Permission denied");
    EXPECT_EQ(rawBytes(name), ",$2A,$FF\r\n");
    EXPECT_EQ(dir.entries(), Names{"map4.z80"});
}

TEST(WindowsFiles, ABackslashDirectoryAndLevelFormTheName) {
    std::string defaultName;
    EXPECT_EQ(GetFileName("C:\\junk\\", "007", defaultName), std::nullopt);
    EXPECT_EQ(defaultName, "C:\\junk\\map7.z80");

    TempDirectory dir;
    const std::string directory = std::filesystem::path(dir.path()).make_preferred().string();
    ASSERT_EQ(directory.find('/'), std::string::npos) << directory;
    std::string name;
    ASSERT_EQ(GetFileName(directory + "\\", "007", name), std::nullopt);
    ASSERT_EQ(name, directory + "\\map7.z80");
    ASSERT_EQ(storage.SaveMap(name, TileMap{}), std::nullopt);
    EXPECT_EQ(dir.entries(), Names{"map7.z80"});
    TileMap loaded = gridOf({{0, 5, 5}});
    EXPECT_EQ(storage.LoadMap(name, loaded), std::nullopt);
    EXPECT_EQ(loaded, TileMap{});
}

} // namespace
