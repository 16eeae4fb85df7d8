/*
 * Pins the text form of a 768-cell tile map in both directions. In a four-character token the
 * first digit is the run length less one and the second is the tile, so ,$2A is three cells of
 * tile 10, while ,$FF ends the data. Tables of cases drive encodeMap, decodeMap and the counters
 * of MapDecoder; single tests cover decoding in chunks and the scan for odd characters, and random
 * grids make the round trip. Expected grids come from gridOf, whose triples are first cell, count
 * and tile, with zero elsewhere.
 */
#include "MapCodec.h"

#include "CaseName.h"
#include "MapTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using namespace morvane;
using morvane::test::gridOf;
using morvane::test::repeated;

namespace {

struct EncodeCase {
    const char* name;
    TileMap grid;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodeCase. A failure then shows the case name instead of a dump of the whole grid.
void PrintTo(const EncodeCase& c, std::ostream* out) {
    *out << c.name;
}

class Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, WritesTheExpectedLineAndReadsItBack) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(encodeMap(c.grid), c.line);
    TileMap decoded;
    decodeMap(c.line, decoded);
    EXPECT_EQ(decoded, c.grid);
}

// In TwoTiles, cells 1 to 766 are zero, and 766 is 47 runs of 16 plus 14, hence 47 ,$F0 tokens and
// one ,$D0. AllFifteen needs 51 runs of 15 for 765 cells and ,$2F for the last three.
INSTANTIATE_TEST_SUITE_P(
    Lines, Encoding,
    ::testing::Values(EncodeCase{"AllZero", gridOf({}), repeated(",$F0", 48) + ",$FF"},
                      EncodeCase{"TwoTiles", gridOf({{0, 1, 1}, {767, 1, 2}}),
                                 ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF"},
                      EncodeCase{"SeventeenSevens", gridOf({{0, 17, 7}}),
                                 ",$F7,$07" + repeated(",$F0", 46) + ",$E0,$FF"},
                      // A run of tile 15 is cut at 15 cells: 16 cells would read as the end marker.
                      EncodeCase{"AllFifteen", gridOf({{0, 768, 15}}),
                                 repeated(",$EF", 51) + ",$2F,$FF"},
                      EncodeCase{"SixteenFifteensFirst", gridOf({{0, 16, 15}}),
                                 ",$EF,$0F" + repeated(",$F0", 47) + ",$FF"},
                      EncodeCase{"SixteenOfEveryOtherTile",
                                 gridOf({{0, 16, 1},
                                         {16, 16, 2},
                                         {32, 16, 3},
                                         {48, 16, 4},
                                         {64, 16, 5},
                                         {80, 16, 6},
                                         {96, 16, 14}}),
                                 ",$F1,$F2,$F3,$F4,$F5,$F6,$FE" + repeated(",$F0", 41) + ",$FF"},
                      EncodeCase{"LastCellOnItsOwn", gridOf({{767, 1, 15}}),
                                 repeated(",$F0", 47) + ",$E0,$0F,$FF"}),
    morvane::test::caseName<EncodeCase>);

struct DecodeCase {
    const char* name;
    std::string file;
    TileMap grid;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, FillsTheGridAsTheFormatSays) {
    const DecodeCase& c = GetParam();
    TileMap decoded;
    decodeMap(c.file, decoded);
    EXPECT_EQ(decoded, c.grid);
}

// Only upper-case FF ends the data; ff, Ff and fF are runs of 16 cells of tile 15. A character
// that is no hex digit counts as 0, so ,$3g is four cells of tile 0. The first two characters of a
// token are not checked, a run is cut at cell 767, and a partial token at the end adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, Decoding,
    ::testing::Values(
        DecodeCase{"AllZeroFile", repeated(",$F0", 48) + ",$FF\r\n", gridOf({})},
        DecodeCase{"ShortRunThenEnd", ",$2A,$FF", gridOf({{0, 3, 10}})},
        DecodeCase{"NonDigitReadsAsZero", ",$3g,$01,$FF", gridOf({{4, 1, 1}})},
        DecodeCase{"BothDigitsInvalid", ",$zz,$01", gridOf({{1, 1, 1}})},
        DecodeCase{"LowerCaseDigit", ",$1b,$01,$FF", gridOf({{0, 2, 11}, {2, 1, 1}})},
        DecodeCase{"LowerCaseFfIsARun", ",$ff,$01,$FF", gridOf({{0, 16, 15}, {16, 1, 1}})},
        DecodeCase{"MixedCaseFfIsARun", ",$Ff,$fF,$FF", gridOf({{0, 32, 15}})},
        DecodeCase{"EndMarkerFirst", ",$FF,$F1", gridOf({})},
        DecodeCase{"FirstTwoCharactersIgnored", "xy2A??12,$FF", gridOf({{0, 3, 10}, {3, 2, 2}})},
        DecodeCase{"MoreTokensThanCells", repeated(",$F1", 48) + repeated(",$F2", 5) + ",$FF",
                   gridOf({{0, 768, 1}})},
        DecodeCase{"RunCutAtTheLastCell", repeated(",$F0", 47) + ",$E0,$F3,$F4",
                   gridOf({{767, 1, 3}})},
        DecodeCase{"EndsWithoutMarker", ",$2A,$13", gridOf({{0, 3, 10}, {3, 2, 3}})},
        DecodeCase{"TruncatedLastGroup", ",$2A,$1", gridOf({{0, 3, 10}})},
        DecodeCase{"OldEncoderEarlyEnd", ",$F1,$FF,$FF", gridOf({{0, 16, 1}})}),
    morvane::test::caseName<DecodeCase>);

TEST(MapDecoder, WantsNoMoreBytesThanTheRemainingCellsCanUse) {
    TileMap map;
    MapDecoder decoder(map);
    EXPECT_EQ(decoder.bytesWanted(), 768u * 4);
    decoder.decode(",$F1,$21");
    // Runs of 16 and 3 have filled 19 cells, so 749 remain, each taking at most one four-byte
    // token: 2996 bytes.
    EXPECT_EQ(decoder.bytesWanted(), (768u - 19) * 4);
    decoder.decode(",$FF");
    EXPECT_TRUE(decoder.finished());
    EXPECT_EQ(decoder.bytesWanted(), 0u);
    // Input after the end marker must leave the map alone; a decoder that went on would put tile 5
    // at cell 19.
    decoder.decode(",$F5");
    EXPECT_EQ(map, gridOf({{0, 19, 1}}));
}

struct ReportCase {
    const char* name;
    std::string file;
    DecodeStop stop;
    int cells;
    // Counts the bytes of whole tokens consumed, the end marker included, not the bytes handed in.
    std::size_t bytesDecoded;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class DecoderReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DecoderReport, SaysWhereAndWhyItStopped) {
    const ReportCase& c = GetParam();
    TileMap map;
    MapDecoder decoder(map);
    decoder.decode(c.file);
    EXPECT_EQ(decoder.stop(), c.stop);
    EXPECT_EQ(decoder.cellsWritten(), c.cells);
    EXPECT_EQ(decoder.bytesDecoded(), c.bytesDecoded);
}

// A full map stops the decoder before it takes another token: 48 runs use 192 bytes and the marker
// behind them is not counted. With cells still free the marker is consumed, so ,$2A,$FF gives 8. A
// cut run counts in full: 47 tokens, ,$E0 and ,$F3 make 196 bytes, though only one cell of ,$F3
// fits.
INSTANTIATE_TEST_SUITE_P(
    Files, DecoderReport,
    ::testing::Values(ReportCase{"FullMapStopsBeforeItsMarker", repeated(",$F0", 48) + ",$FF\r\n",
                                 DecodeStop::LastCell, 768, 192},
                      ReportCase{"EndMarkerIsRead", ",$2A,$FF,$01", DecodeStop::EndMarker, 3, 8},
                      ReportCase{"OldWritersEarlyEnd", ",$F1,$FF,$FF\r\n", DecodeStop::EndMarker,
                                 16, 8},
                      ReportCase{"LastRunCutAtTheLastCell", repeated(",$F0", 47) + ",$E0,$F3,$F4",
                                 DecodeStop::LastCell, 768, 196},
                      ReportCase{"SinglesToTheLastCell", repeated(",$01", 768) + "junk",
                                 DecodeStop::LastCell, 768, 3072},
                      ReportCase{"DataRunsOut", ",$2A,$13", DecodeStop::EndOfData, 5, 8},
                      ReportCase{"PartOfAGroupIsNotRead", ",$2A,$1", DecodeStop::EndOfData, 3, 4},
                      ReportCase{"Nothing", "", DecodeStop::EndOfData, 0, 0}),
    morvane::test::caseName<ReportCase>);

TEST(MapDecoder, ReportAddsUpOverChunks) {
    TileMap map;
    MapDecoder decoder(map);
    decoder.decode(",$F1,$21");
    decoder.decode(",$03,$FF,$F5");
    // The counters carry on across calls: 16 + 3 + 1 cells, and two tokens of four bytes from each
    // chunk. The ,$F5 behind the marker adds to neither.
    EXPECT_EQ(decoder.stop(), DecodeStop::EndMarker);
    EXPECT_EQ(decoder.cellsWritten(), 20);
    EXPECT_EQ(decoder.bytesDecoded(), 16u);
}

TEST(MapCodec, DigitValuesAreTheDecodersReading) {
    const std::string characters = "09AFaf g$,\r";
    // Needs one entry for each character above, in the same order, because the loop bound comes
    // from the string.
    const std::uint8_t expected[] = {0, 9, 10, 15, 10, 15, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(digitValue(characters[i]), expected[i]) << characters[i];
    }
}

TEST(MapCodec, OddCharactersOfWholeGroupsOnly) {
    // Offsets count from the start of the text, and the scan goes on past the end marker at offset
    // 4. The group at 16 reports its wrong first character but not the wrong second one, and the
    // three characters left at the end yield nothing.
    const std::vector<OddCharacter> odd = oddCharacters(",$1b,$FFx$0Z,x3g;:ff,$1?,$0");
    const std::vector<std::tuple<std::size_t, char, Oddity>> expected = {
        {3, 'b', Oddity::LowerCaseDigit},  {8, 'x', Oddity::NotTokenStart},
        {11, 'Z', Oddity::NotADigit},      {13, 'x', Oddity::NotTokenStart},
        {15, 'g', Oddity::NotADigit},      {16, ';', Oddity::NotTokenStart},
        {18, 'f', Oddity::LowerCaseDigit}, {19, 'f', Oddity::LowerCaseDigit},
        {23, '?', Oddity::NotADigit}};
    // This has to end the test on a mismatch, since the loop indexes both lists up to the size of
    // one.
    ASSERT_EQ(odd.size(), expected.size());
    for (std::size_t i = 0; i < odd.size(); ++i) {
        EXPECT_EQ(std::make_tuple(odd[i].offset, odd[i].character, odd[i].oddity), expected[i])
            << "finding " << i;
    }
}

TEST(MapCodec, RandomGridsSurviveEncodeThenDecode) {
    // The fixed seed repeats the same sequence, so a failing grid comes back on the next run.
    std::mt19937 random(20261222);
    for (int i = 0; i < 500; ++i) {
        const TileMap grid = i % 2 == 0 ? test::randomTiles(random) : test::randomLongRuns(random);
        const std::string line = encodeMap(grid);
        ASSERT_EQ(line.size() % TokenSize, 0u);
        // find gives the first match, so this also proves that no marker stands earlier in the
        // line, where decoding would stop and lose the rest.
        ASSERT_EQ(line.find(EndMarker), line.size() - TokenSize) << line;
        TileMap decoded;
        decodeMap(line, decoded);
        ASSERT_EQ(decoded, grid) << line;
    }
}

} // namespace
