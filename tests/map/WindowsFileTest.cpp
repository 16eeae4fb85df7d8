// Map files on Windows: bytes exactly as written (no text-mode CR LF translation), saving over
// existing files, read-only files, names with backslashes or slashes, and links. Built only for
// Windows.
#include "FileSystem.h"
#include "MapFileName.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"
#include "WindowsFileBytes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>
// needs windows.h before it
#include <sddl.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

Names entriesOf(const std::filesystem::path& folder) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The file's access control list in the system's own notation ("D:P(A;;FA;;;WD)").
std::wstring accessListOf(const std::wstring& name) {
    DWORD needed = 0;
    GetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<char> descriptor(needed);
    wchar_t* text = nullptr;
    if (needed == 0 ||
        !GetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed,
                          &needed) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        return L"<none>";
    }
    std::wstring list = text;
    LocalFree(text);
    return list;
}

const std::string TwoTileFile = ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF\r\n";

TEST(WindowsFiles, TheFileIsTheLineAndCrLfByteForByte) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    ASSERT_TRUE(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})));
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
        ASSERT_TRUE(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})));
        EXPECT_EQ(rawBytes(name), TwoTileFile);
        EXPECT_EQ(dir.entries(), Names{"map2.z80"});
        ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
        EXPECT_EQ(rawBytes(name), test::AllZeroFile);
    }
}

TEST(WindowsFiles, AReadOnlyFileIsNotReplaced) {
    TempDirectory dir;
    const std::string name = dir.file("map4.z80");
    writeBytes(name, ",$2A,$FF\r\n");
    const std::wstring wide = std::filesystem::path(name).wstring();
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));

    const ErrorOr<void> status = storage.SaveMap(name, TileMap{});
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Could not save " + name + ": Permission denied");
    EXPECT_EQ(rawBytes(name), ",$2A,$FF\r\n");
    EXPECT_EQ(dir.entries(), Names{"map4.z80"});
}

// The replacement takes the old file's place the system's way, keeping what the file had.
TEST(WindowsFiles, SavingKeepsTheFilesAttributes) {
    TempDirectory dir;
    const std::string name = dir.file("map5.z80");
    writeBytes(name, ",$2A,$FF\r\n");
    const std::wstring wide = std::filesystem::path(name).wstring();
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN));

    ASSERT_TRUE(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})));

    EXPECT_EQ(rawBytes(name), TwoTileFile);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << std::hex << attributes;
    EXPECT_EQ(dir.entries(), Names{"map5.z80"});
}

// The file's own access control list, set apart from what a new file in its folder gets, stays
// with the level. (Wine keeps of a list only what the file's Unix mode can hold: the list is
// compared with what the system kept of it.)
TEST(WindowsFiles, SavingKeepsTheFilesAccessControlList) {
    TempDirectory dir;
    const std::string name = dir.file("map5.z80");
    writeBytes(name, ",$2A,$FF\r\n");
    writeBytes(dir.file("new.z80"), "");
    const std::wstring wide = std::filesystem::path(name).wstring();
    PSECURITY_DESCRIPTOR everyoneMayWrite = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;FA;;;WD)", SDDL_REVISION_1, &everyoneMayWrite, nullptr));
    const BOOL applied =
        SetFileSecurityW(wide.c_str(), DACL_SECURITY_INFORMATION, everyoneMayWrite);
    LocalFree(everyoneMayWrite);
    ASSERT_TRUE(applied) << GetLastError();
    const std::wstring kept = accessListOf(wide);
    ASSERT_NE(kept, accessListOf(std::filesystem::path(dir.file("new.z80")).wstring()));
    std::filesystem::remove(dir.file("new.z80"));

    ASSERT_TRUE(storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}})));

    EXPECT_EQ(rawBytes(name), TwoTileFile);
    EXPECT_EQ(accessListOf(wide), kept);
    EXPECT_EQ(dir.entries(), Names{"map5.z80"});
}

// A device name is no regular file: it is neither read nor written.
TEST(WindowsFiles, ADeviceIsNotAMapFile) {
    TileMap map = gridOf({{0, 5, 5}});
    const ErrorOr<void> loaded = storage.LoadMap("NUL", map);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, "Could not load NUL: it is not a regular file");
    EXPECT_EQ(map, TileMap{});

    const ErrorOr<void> saved = storage.SaveMap("NUL", TileMap{});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message, "Could not save NUL: it is not a regular file");
}

// While a load holds an empty file, another program can neither write nor replace it, so the
// file removed is the empty one that was found.
TEST(WindowsFiles, AnEmptyFileBeingLoadedCannotBeChangedBeforeItIsRemoved) {
    TempDirectory dir;
    const std::string name = dir.file("map6.z80");
    writeBytes(name, "");
    const FileSystem files;
    FileReader file(files, name);
    const ErrorOr<std::uint64_t> length = file.size();
    ASSERT_TRUE(length);
    ASSERT_EQ(*length, 0u);

    const ErrorOr<void> saved = storage.SaveMap(name, TileMap{});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(file.closeAndRemoveIfStillEmpty());

    EXPECT_EQ(dir.entries(), Names{});
}

// What a killed save left is removed by the next save of the level, unless a writer holds it;
// a user's own file that only begins like one is not the program's.
TEST(WindowsFiles, TheNextSaveRemovesWhatAWriterThatIsGoneLeft) {
    TempDirectory dir;
    writeBytes(dir.file(".morvane-72d3e167-4000001-0"), ",$F0,$F0");
    writeBytes(dir.file(".morvane-72d3e167-notes.txt"), "mine");
    writeBytes(dir.file(".morvane-72d3e167-1-3"), ",$F0");
    writeBytes(dir.file(".morvane-307e33f8-4000001-0"), ",$F1");
    const std::wstring held = std::filesystem::path(dir.file(".morvane-72d3e167-1-3")).wstring();
    const HANDLE writer = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    const ErrorOr<void> status = storage.SaveMap(dir.file("map0.z80"), TileMap{});
    CloseHandle(writer);

    ASSERT_TRUE(status);
    Names entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (Names{".morvane-307e33f8-4000001-0", ".morvane-72d3e167-1-3",
                              ".morvane-72d3e167-notes.txt", "map0.z80"}));
    EXPECT_EQ(rawBytes(dir.file(".morvane-72d3e167-notes.txt")), "mine");
}

TEST(WindowsFiles, ABackslashDirectoryAndLevelFormTheName) {
    const ErrorOr<std::string> defaultName = GetFileName("C:\\junk\\", "007");
    ASSERT_TRUE(defaultName);
    EXPECT_EQ(*defaultName, "C:\\junk\\map7.z80");

    TempDirectory dir;
    const std::string directory = std::filesystem::path(dir.path()).make_preferred().string();
    ASSERT_EQ(directory.find('/'), std::string::npos) << directory;
    const ErrorOr<std::string> named = GetFileName(directory + "\\", "007");
    ASSERT_TRUE(named);
    const std::string name = *named;
    ASSERT_EQ(name, directory + "\\map7.z80");
    ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
    EXPECT_EQ(dir.entries(), Names{"map7.z80"});
    TileMap loaded = gridOf({{0, 5, 5}});
    EXPECT_TRUE(storage.LoadMap(name, loaded));
    EXPECT_EQ(loaded, TileMap{});
}

// Windows takes '/' as '\' everywhere, so a folder typed with either, or both, is one folder:
// new levels, levels saved over, loaded and removed when empty.
TEST(WindowsFiles, ForwardSlashesSeparateFoldersAsBackslashesDo) {
    struct Case {
        const char* name;
        const char* start;
        char separator;
        const char* end;
    };
    const Case cases[] = {
        {"Slashes", "", '/', "/"},
        {"SlashesThenABackslash", "", '/', "\\"},
        {"BackslashesThenASlash", "", '\\', "/"},
        {"LongNameFormWithSlashes", "\\\\?\\", '/', "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        std::filesystem::create_directory(dir.path() / "levels");
        std::string folder = (dir.path() / "levels").string();
        std::replace(folder.begin(), folder.end(), '\\', c.separator);
        std::replace(folder.begin(), folder.end(), '/', c.separator);
        const ErrorOr<std::string> named = GetFileName(c.start + folder + c.end, "2");
        ASSERT_TRUE(named);
        const std::string name = *named;
        const std::string file = (dir.path() / "levels" / "map2.z80").string();

        ASSERT_TRUE(storage.SaveMap(name, TileMap{}));
        EXPECT_EQ(rawBytes(file), test::AllZeroFile);
        const ErrorOr<void> over = storage.SaveMap(name, gridOf({{0, 1, 1}, {767, 1, 2}}));
        ASSERT_TRUE(over) << over.error().message;
        EXPECT_EQ(rawBytes(file), TwoTileFile);
        TileMap loaded;
        ASSERT_TRUE(storage.LoadMap(name, loaded));
        EXPECT_EQ(loaded, gridOf({{0, 1, 1}, {767, 1, 2}}));

        writeBytes(file, "");
        ASSERT_TRUE(storage.LoadMap(name, loaded));
        EXPECT_EQ(loaded, TileMap{});
        EXPECT_EQ(entriesOf(dir.path() / "levels"), Names{});
    }
}

// A save through a symbolic link writes the file it leads to and keeps the link. (Wine makes no
// such links; windowsSaveTest.sh saves through the links of the system underneath it.)
TEST(WindowsFiles, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.path() / "real");
    const std::string target = dir.file("real\\map3.z80");
    writeBytes(target, ",$2A,$FF\r\n");
    const std::wstring link = std::filesystem::path(dir.file("map3.z80")).wstring();
    CreateSymbolicLinkW(link.c_str(), L"real\\map3.z80",
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD linked = GetFileAttributesW(link.c_str());
    if (linked == INVALID_FILE_ATTRIBUTES || (linked & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "this system makes no symbolic links here";
    }

    ASSERT_TRUE(storage.SaveMap(dir.file("map3.z80"), gridOf({{0, 1, 1}, {767, 1, 2}})));

    EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(rawBytes(target), TwoTileFile);
    EXPECT_EQ(entriesOf(dir.path() / "real"), Names{"map3.z80"});
}

} // namespace
