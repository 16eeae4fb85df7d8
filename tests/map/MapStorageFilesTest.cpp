// Unusual files and names: a file of many megabytes, binary garbage, and names with spaces and
// characters beyond ASCII.
#include "CaseName.h"
#include "MapFileName.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

#ifdef __linux__
// Bytes this process has read through the system so far.
std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        // The name is read with its colon still attached. The rchar count rises with read calls
        // even when the data comes from the page cache, so a cached file cannot hide a read.
        if (field == "rchar:") {
            return value;
        }
    }
    // With no count to be had, both readings are 0 and so is their difference, which fails the
    // lower bound of 3072 in the test below instead of passing unnoticed.
    return 0;
}
#endif

TEST(LoadMap, ReadsNoMoreOfAHugeFileThanTheMapNeeds) {
    TempDirectory dir;
    const std::string name = dir.file("map9.z80");
    // 768 one-cell tokens, cell p of tile p mod 16, then 64 MiB that must never be read.
    const char* digits = "0123456789ABCDEF";
    // 768 tokens of four bytes make 3072 bytes with no end marker, so it is the full grid that has
    // to stop the load.
    std::string tokens;
    for (int p = 0; p < 768; ++p) {
        tokens += std::string(",$0") + digits[p % 16];
    }
    writeBytes(name, tokens);
    std::filesystem::resize_file(name, 64u << 20);
    TileMap expected;
    for (int p = 0; p < 768; ++p) {
        expected.setAtPosition(p, static_cast<std::uint8_t>(p % 16));
    }

#ifdef __linux__
    const std::uint64_t before = bytesReadSoFar();
#endif
    TileMap map;
    ASSERT_TRUE(storage.LoadMap(name, map));
#ifdef __linux__
    const std::uint64_t read = bytesReadSoFar() - before;
#endif

    EXPECT_EQ(map, expected);
#ifdef __linux__
    // 768 groups of four bytes, and the hundred or so bytes of /proc/self/io read to measure it.
    EXPECT_GE(read, 3072u);
    // A single buffered read of 4096 bytes would already break the limit of 3584.
    EXPECT_LT(read, 3072u + 512u) << "bytes read: " << read;
#endif
    EXPECT_EQ(std::filesystem::file_size(name), 64u << 20);
}

struct GarbageCase {
    const char* name;
    // A std::string because some cases contain NUL bytes; the s suffix on their literals keeps
    // what follows the first one.
    std::string bytes;
    TileMap grid;
};

class GarbageFile : public ::testing::TestWithParam<GarbageCase> {};

TEST_P(GarbageFile, LoadsAsTheFormatReadsItAndIsLeftAlone) {
    const GarbageCase& c = GetParam();
    TempDirectory dir;
    const std::string name = dir.file("map1.z80");
    writeBytes(name, c.bytes);
    // Tile 6 is in none of the expected grids, so a cell that the load does not overwrite shows
    // up.
    TileMap map = gridOf({{0, 768, 6}});
    EXPECT_TRUE(storage.LoadMap(name, map));
    // In MixedGroups the first group counts as 7 and 0, eight cells of tile 0; the next puts one
    // cell of tile 9 at position 8, and "\r\n3c" four cells of tile 12 from position 9. In
    // ByteOrderMark the three extra bytes shift every group, so only tile 0 comes out.
    EXPECT_EQ(map, c.grid);
    EXPECT_EQ(readBytes(name), c.bytes);
}

using namespace std::string_literals;

// Only the third and fourth byte of each four-byte group count; a byte that is no hex digit
// reads as 0, and the group "?" "?" "F" "F" ends the map.
INSTANTIATE_TEST_SUITE_P(
    Files, GarbageFile,
    ::testing::Values(GarbageCase{"NulBytes", std::string(4000, '\0'), gridOf({})},
                      GarbageCase{"HighBytes", std::string(4000, '\xff'), gridOf({})},
                      GarbageCase{"MixedGroups",
                                  "\x80\x81"
                                  "7\xe9"
                                  "\0\0\0"
                                  "9"
                                  "\r\n3c"
                                  "FF\xff"
                                  "F"
                                  "\0$e\0"
                                  "zz25"
                                  "\xde\xad"
                                  "FF"
                                  "\x01,$F7"s,
                                  gridOf({{8, 1, 9}, {9, 4, 12}, {13, 1, 15}, {29, 3, 5}})},
                      GarbageCase{"NoEndAndAPartGroup",
                                  "\x01\x02"
                                  "a1\xff"s,
                                  gridOf({{0, 11, 1}})},
                      GarbageCase{"FillsTheGrid",
                                  repeated("\0\xc8"
                                           "fb"s,
                                           48) +
                                      "\0\0"
                                      "01"s,
                                  gridOf({{0, 768, 11}})},
                      GarbageCase{"OffByOneMarker", "x,$FF\r\n", gridOf({{0, 1, 15}})},
                      GarbageCase{"ByteOrderMark", "\xef\xbb\xbf,$2A,$31,$FF\r\n", gridOf({})}),
    morvane::test::caseName<GarbageCase>);

TEST(LoadMap, RandomBinaryFilesLoadWithoutError) {
    TempDirectory dir;
    const std::string name = dir.file("map2.z80");
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 50; ++i) {
        // Sizes run from 1 to 4754 bytes. 97 leaves 1 when divided by 4, so files ending in one,
        // two, three or no bytes beyond the last whole group all occur.
        std::string bytes(1 + i * 97, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(byte(random));
        }
        writeBytes(name, bytes);
        TileMap map;
        ASSERT_TRUE(storage.LoadMap(name, map));
        for (int p = 0; p < 768; ++p) {
            ASSERT_LE(map.atPosition(p), 15) << "position " << p;
        }
    }
}

// A u8string holds char8_t and does not convert to std::string; copying unit by unit keeps the
// UTF-8 bytes.
std::string textOf(const std::u8string& text) {
    return {text.begin(), text.end()};
}

TEST(SaveMap, NamesWithSpacesAndAccentsSaveAndLoad) {
    struct Case {
        std::u8string folder;
        const char* level;
        std::u8string fileName;
    };
    const Case cases[] = {
        {u8"my maps", " 3 ", u8"map3.z80"},
        {u8"Ärger mit Größen é", "12", u8"map12.z80"},
        {u8"地图 ☃", "-1", u8"map-1.z80"},
    };
    const TileMap grid = gridOf({{0, 20, 15}, {400, 9, 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(textOf(c.folder));
        TempDirectory dir;
        const std::filesystem::path folder = dir.path() / c.folder;
        std::filesystem::create_directory(folder);
        // The folder is handed over with its trailing slash, and the level text " 3 " has to come
        // out as map3.z80, without its spaces.
        const ErrorOr<std::string> named =
            GetFileName(textOf(folder.u8string()) + textOf(u8"/"), c.level);
        ASSERT_TRUE(named);
        const std::string name = *named;

        ASSERT_TRUE(storage.SaveMap(name, grid));
        TileMap loaded;
        ASSERT_TRUE(storage.LoadMap(name, loaded));

        EXPECT_EQ(loaded, grid);
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            entries.push_back(textOf(entry.path().filename().u8string()));
        }
        EXPECT_EQ(entries, std::vector<std::string>{textOf(c.fileName)});
        // Opened through a path built from the u8 literals, not through the name SaveMap was
        // given, so both must mean the same file.
        std::ifstream file(folder / c.fileName, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        // A token's first digit is the run length less one. Twenty cells of tile 15 become 15 and
        // 5, because $FF is the end marker and cannot stand for 16. The 380 zeros up to position
        // 400 are 23 runs of 16 and one of 12; the last 359 are 22 runs of 16 and one of 7.
        EXPECT_EQ(bytes, ",$EF,$4F" + repeated(",$F0", 23) + ",$B0,$82" + repeated(",$F0", 22) +
                             ",$60,$FF\r\n");
    }
}

} // namespace
