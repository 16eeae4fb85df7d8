// Messages made fit for a message box: a long name keeps its start and its end around "...",
// never cutting a UTF-8 character, and a message shows every occurrence of it so shortened.
#include "MessageText.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane {
namespace {

// A name, the most bytes it may take with the three dots counted in, and the result. With 10 there
// are 7 bytes left for the name: 3 at the start and 4 at the end, so "/tmp/map012" gives
// "/tm...p012".
struct ShortenCase : test::NamedCase {
    std::string text;
    std::size_t longest;
    std::string expected;
};

class ShortenedNameTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedNameTest, KeepsTheStartAndTheEnd) {
    const ShortenCase& c = GetParam();
    EXPECT_EQ(shortenedName(c.text, c.longest), c.expected);
}

// Where a cut would split a letter, the whole letter goes and the result is shorter than allowed:
// "ab", "..." and "klmn" are 9 bytes of 10. The four three-byte letters with 8 leave 2 and 3
// bytes, so none fits at the start and one at the end. A literal is split after \xA9 where "c"
// follows, because a hex escape would take that letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenedNameTest,
    ::testing::Values(
        ShortenCase{"Empty", "", 10, ""},
        ShortenCase{"ShorterIsWhole", "/tmp/map0", 10, "/tmp/map0"},
        ShortenCase{"ExactlyTheLongestIsWhole", "/tmp/map01", 10, "/tmp/map01"},
        ShortenCase{"OneOverLosesTheMiddle", "/tmp/map012", 10, "/tm...p012"},
        ShortenCase{"EvenRoomSplitsEvenly", "abcdefghijklmnopqrstuvwxyz", 11, "abcd...wxyz"},
        ShortenCase{"OddRoomGivesTheEndTheMore", "abcdefghijklmnopqrstuvwxyz", 10, "abc...wxyz"},
        // "é" is the two bytes C3 A9; neither cut may fall between them.
        ShortenCase{"LetterAcrossTheHeadCutIsLeftOut",
                    "ab\xC3\xA9"
                    "cdefghijklmn",
                    10, "ab...klmn"},
        ShortenCase{"LetterAfterTheTailCutIsKept", "abcdefghijk\xC3\xA9mn", 10, "abc...\xC3\xA9mn"},
        ShortenCase{"LetterAcrossTheTailCutIsLeftOut", "abcdefghijk\xC3\xA9mno", 10, "abc...mno"},
        ShortenCase{"ThreeByteLetters", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 8,
                    "...\xE2\x82\xAC"},
        ShortenCase{"NoRoomButTheDots", "abcdefgh", 3, "..."}),
    test::caseName<ShortenCase>);

// Pins the default limit of 80 bytes: 77 are left beside the dots, 38 for the start ("/home/ann/"
// and 28 letters) and 39 for the end (30 letters and "/map0.z80").
TEST(ShortenedNameTest, FiveThousandLettersBecomeTheLongestShownName) {
    const std::string name = "/home/ann/" + std::string(5000, 'a') + "/map0.z80";
    const std::string shown = shortenedName(name);
    EXPECT_EQ(shown.size(), 80u);
    EXPECT_EQ(shown,
              "/home/ann/" + std::string(28, 'a') + "..." + std::string(30, 'a') + "/map0.z80");
}

// The name is looked for inside the message, so it must be spelt there exactly as in fileName to
// be shortened.
struct MessageCase : test::NamedCase {
    std::string message;
    std::string fileName;
    std::string expected;
};

class MessageAboutTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageAboutTest, ShortensEachOccurrenceOfTheName) {
    const MessageCase& c = GetParam();
    // The limit of 10 is small enough to shorten the 16-byte name to "/ab...map0" while "/a/map0"
    // stays whole. An empty name is a case of its own, since an empty string is found at every
    // position of a message.
    EXPECT_EQ(messageAbout(c.message, c.fileName, 10), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageAboutTest,
    ::testing::Values(MessageCase{"ShortNameLeavesTheMessage",
                                  "Could not save /a/map0: Is a directory", "/a/map0",
                                  "Could not save /a/map0: Is a directory"},
                      MessageCase{"LongNameIsShortened",
                                  "Could not save /abcdefghij/map0: No such file or directory",
                                  "/abcdefghij/map0",
                                  "Could not save /ab...map0: No such file or directory"},
                      MessageCase{"EveryOccurrence", "/abcdefghij/map0 and /abcdefghij/map0",
                                  "/abcdefghij/map0", "/ab...map0 and /ab...map0"},
                      MessageCase{"NameNotInTheMessage", "The level must be a whole number.",
                                  "/abcdefghij/map0", "The level must be a whole number."},
                      MessageCase{"NoName", "The level must be a whole number.", "",
                                  "The level must be a whole number."}),
    test::caseName<MessageCase>);

} // namespace
} // namespace morvane
