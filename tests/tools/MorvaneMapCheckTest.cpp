// morvane-map check, run as a user runs it: one file per finding, with the exact lines printed
// and the exit status, and the conventions of a command-line program.
#include "CaseName.h"
#include "LevelFolder.h"
#include "MapTestSupport.h"
#include "ProgramRun.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace {

using morvane::test::AllZeroFile;
using morvane::test::LevelFolder;
using morvane::test::ProgramRun;
using morvane::test::repeated;
using morvane::test::runProgram;

// The first five findings of a file of eight zero bytes, then the count of the rest.
const std::string ZeroBytesHead =
    "level.z80:0: error: only zero bytes: this is not a level, and the map loads empty\n"
    "level.z80:0: warning: group \"\\x00\\x00\\x00\\x00\" does not begin with \",$\": the "
    "editor ignores its first two characters\n"
    "level.z80:0: error: \"\\x00\" in \"\\x00\\x00\\x00\\x00\" is no hexadecimal digit: it "
    "loads as 0\n"
    "level.z80:0: error: \"\\x00\" in \"\\x00\\x00\\x00\\x00\" is no hexadecimal digit: it "
    "loads as 0\n"
    "level.z80:4: warning: group \"\\x00\\x00\\x00\\x00\" does not begin with \",$\": the "
    "editor ignores its first two characters\n";
// Without --all, check prints five findings for a file and then counts the rest: these 5 and the 3
// that ZeroBytesAll adds make 8.
const std::string ZeroBytesShown = ZeroBytesHead + "level.z80: ... and 3 more like these\n";
// The same file with --all. Each group of four zero bytes has two bad digits that load as 0, so it
// stands for one cell of tile 0. The two groups fill cells 0 and 1, and the file ends at byte 8
// with cell 2 as the first one not stored.
const std::string ZeroBytesAll =
    ZeroBytesHead +
    "level.z80:4: error: \"\\x00\" in \"\\x00\\x00\\x00\\x00\" is no hexadecimal digit: it "
    "loads as 0\n"
    "level.z80:4: error: \"\\x00\" in \"\\x00\\x00\\x00\\x00\" is no hexadecimal digit: it "
    "loads as 0\n"
    "level.z80:8: error: the file ends before the last cell without an end marker: the map loads "
    "as tile 0 from cell 2 (column 2, row 0) on\n";

// One file and what check must say about it. The table fills the members by position, and two
// neighbours are both strings, so swapping file and printed would still compile.
struct CheckCase {
    // gtest needs the names in a suite to be unique and made of letters, digits and underscores,
    // so a new case has to keep to that.
    const char* name;
    // A std::string and not a C string, because a file can contain zero bytes, as the eight of
    // OnlyZeroBytes do.
    std::string file;
    std::string printed;
    // 1 if at least one finding is an error, 0 if there are none or only warnings; these cases run
    // without --strict.
    int status;
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside
// CheckCase. Without it, a failing case would be described by a dump of the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckFindings : public ::testing::TestWithParam<CheckCase> {};

// Writes the bytes of the case to a file, runs check on its bare name inside the folder and
// compares all that is printed, so an extra finding or a changed order fails too. The number after
// the file name in a finding is a byte offset: in ",$2A,$FF" the early end marker is at byte 4.
TEST_P(CheckFindings, PrintsEachFindingAtItsGroup) {
    const CheckCase& c = GetParam();
    LevelFolder levels;
    // The name is fixed, as the expected lines in the table begin with it.
    levels.write(QStringLiteral("level.z80"), c.file);

    const ProgramRun run = levels.run({QStringLiteral("check"), QStringLiteral("level.z80")});

    EXPECT_EQ(run.out.toStdString(), c.printed);
    // Findings, errors among them, belong on standard output. Standard error is for what keeps the
    // program from doing its work, as the CheckStatus cases show.
    EXPECT_EQ(run.err.toStdString(), "");
    EXPECT_EQ(run.status, c.status);
}

// In a group such as ",$2A" the first digit is the run length less one and the second is the tile:
// 3 cells of tile 10, cells 0 to 2, so an end marker right after it comes too early, at cell 3. A
// map has 12 columns and 64 rows, 768 cells, which 48 groups of ",$F0" fill exactly, at 16 cells
// each. Cell 320 is in column 8 of row 26, as 26 * 12 + 8 = 320. A case about a single odd group
// has to keep the total at 768: ",$3g,$B0" stores 4 + 12 cells in place of one ",$F0".
INSTANTIATE_TEST_SUITE_P(
    Files, CheckFindings,
    ::testing::Values(
        CheckCase{"SoundFilePrintsNothing", AllZeroFile, "", 0},
        CheckCase{"EarlyEndMarker", ",$2A,$FF\r\n",
                  "level.z80:4: error: end marker before the last cell: the map loads as tile 0 "
                  "from cell 3 (column 3, row 0) on\n",
                  1},
        CheckCase{"OlderWritersRunOfSixteenFifteens", ",$F1,$FF,$FF\r\n",
                  "level.z80:4: error: \",$FF,$FF\" before the last cell, as an older writer "
                  "ended a run of 16 cells of tile 15: cell 16 (column 4, row 1) to cell 31 "
                  "(column 7, row 2) were tile 15 and the cells after them were never stored; "
                  "the map loads as tile 0 from cell 16 (column 4, row 1) on\n",
                  1},
        CheckCase{"NotAHexDigit", ",$3g,$B0" + repeated(",$F0", 47) + ",$FF\r\n",
                  "level.z80:0: error: \"g\" in \",$3g\" is no hexadecimal digit: it loads as 0\n",
                  1},
        CheckCase{"EndsInsideAGroup", ",$2A,$1",
                  "level.z80:4: error: the file ends inside a group, \",$1\": the map loads as "
                  "tile 0 from cell 3 (column 3, row 0) on\n",
                  1},
        CheckCase{"EndsWithoutEndMarker", ",$2A,$13",
                  "level.z80:8: error: the file ends before the last cell without an end "
                  "marker: the map loads as tile 0 from cell 5 (column 5, row 0) on\n",
                  1},
        CheckCase{"LineEndsWithoutEndMarker", repeated(",$F0", 20) + "\r\n",
                  "level.z80:80: error: the line ends before the last cell without an end "
                  "marker: the map loads as tile 0 from cell 320 (column 8, row 26) on\n",
                  1},
        CheckCase{"LowerCaseDigit", ",$1b" + repeated(",$F0", 47) + ",$D0,$FF\r\n",
                  "level.z80:0: warning: lower-case digit \"b\" in \",$1b\": it loads as its "
                  "upper-case digit\n",
                  0},
        CheckCase{"LowerCaseFfIsNoEndMarker", ",$ff" + repeated(",$F0", 47) + ",$FF\r\n",
                  "level.z80:0: warning: \",$ff\" is no end marker, as its digits are not upper "
                  "case: it loads as 16 cells of tile 15\n"
                  "level.z80:0: warning: not the editor's own form: for the same map it writes "
                  "\",$EF\" here\n",
                  0},
        CheckCase{"GroupWithoutTokenStart", "xyF0" + repeated(",$F0", 47) + ",$FF\r\n",
                  "level.z80:0: warning: group \"xyF0\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n",
                  0},
        CheckCase{"DataAfterTheLastCell", repeated(",$F0", 48) + "garbage\r\n",
                  "level.z80:192: warning: 9 bytes after the last cell are ignored\n", 0},
        CheckCase{"DataAfterTheEndMarker", repeated(",$F0", 48) + ",$FF,$01\r\n",
                  "level.z80:196: warning: 6 bytes after the end marker are ignored\n", 0},
        CheckCase{"LineFeedAlone", repeated(",$F0", 48) + ",$FF\n",
                  "level.z80:196: warning: the line ends in LF without CR: the editor ignores "
                  "the LF\n",
                  0},
        CheckCase{"LineFeedAloneAfterTheLastCell", repeated(",$F0", 48) + "\n",
                  "level.z80:192: warning: no end marker after the last cell\n"
                  "level.z80:192: warning: the line ends in LF without CR: the editor ignores "
                  "the LF\n",
                  0},
        CheckCase{"ByteOrderMark", "\xEF\xBB\xBF" + AllZeroFile,
                  "level.z80:0: error: the file begins with a byte-order mark (\\xEF\\xBB\\xBF), "
                  "as some text editors write: the editor reads it as map data, so every token "
                  "after it is shifted by 3 bytes\n"
                  "level.z80:0: warning: group \"\\xEF\\xBB\\xBF,\" does not begin with \",$\": "
                  "the editor ignores its first two characters\n"
                  "level.z80:0: error: \"\\xBF\" in \"\\xEF\\xBB\\xBF,\" is no hexadecimal "
                  "digit: it loads as 0\n"
                  "level.z80:0: error: \",\" in \"\\xEF\\xBB\\xBF,\" is no hexadecimal digit: "
                  "it loads as 0\n"
                  "level.z80:4: warning: group \"$F0,\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80: ... and 98 more like these\n",
                  1},
        CheckCase{"TokensShifted", " " + AllZeroFile,
                  "level.z80:0: error: tokens shifted by 1 byte: the first \",$\" is at byte 1, "
                  "so the editor reads every group out of step\n"
                  "level.z80:0: warning: group \" ,$F\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80:0: error: \"$\" in \" ,$F\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80:4: warning: group \"0,$F\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80:4: error: \"$\" in \"0,$F\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80: ... and 95 more like these\n",
                  1},
        CheckCase{"TokensShiftedByTwoBytes", "  ,$F0,$F0,$FF\r\n",
                  "level.z80:0: error: tokens shifted by 2 bytes: the first \",$\" is at byte 2, "
                  "so the editor reads every group out of step\n"
                  "level.z80:0: warning: group \"  ,$\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80:0: error: \",\" in \"  ,$\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80:0: error: \"$\" in \"  ,$\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80:4: warning: group \"F0,$\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80: ... and 9 more like these\n",
                  1},
        CheckCase{"OnlyZeroBytes", std::string(8, '\0'), ZeroBytesShown, 1},
        CheckCase{"AllInLowerCase", repeated(",$f0", 48) + ",$ff\r\n",
                  "level.z80:0: warning: the file is all in lower case: the editor reads "
                  "lower-case digits as upper-case ones, but not \",$ff\" as the end marker\n"
                  "level.z80:0: warning: lower-case digit \"f\" in \",$f0\": it loads as its "
                  "upper-case digit\n"
                  "level.z80:4: warning: lower-case digit \"f\" in \",$f0\": it loads as its "
                  "upper-case digit\n"
                  "level.z80:8: warning: lower-case digit \"f\" in \",$f0\": it loads as its "
                  "upper-case digit\n"
                  "level.z80:12: warning: lower-case digit \"f\" in \",$f0\": it loads as its "
                  "upper-case digit\n"
                  "level.z80: ... and 45 more like these\n",
                  0},
        CheckCase{"NotALevelAtAll", "Hello\n",
                  "level.z80:0: error: this is not a level: nothing in it begins with \",$\" as "
                  "a level's tokens do\n"
                  "level.z80:0: warning: group \"Hell\" does not begin with \",$\": the editor "
                  "ignores its first two characters\n"
                  "level.z80:0: error: \"l\" in \"Hell\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80:0: error: \"l\" in \"Hell\" is no hexadecimal digit: it loads as "
                  "0\n"
                  "level.z80:4: error: the file ends inside a group, \"o\\n\": the map loads as "
                  "tile 0 from cell 1 (column 1, row 0) on\n",
                  1},
        CheckCase{"NoEndMarkerAfterTheLastCell", repeated(",$F0", 48) + "\r\n",
                  "level.z80:192: warning: no end marker after the last cell\n", 0},
        CheckCase{"NoCrLf", repeated(",$F0", 48) + ",$FF",
                  "level.z80:196: warning: no CR LF at the end of the line\n", 0},
        CheckCase{"BytesAfterTheLineEnd", AllZeroFile + "\r\n",
                  "level.z80:198: warning: 2 bytes after the line end are ignored\n", 0},
        CheckCase{"EmptyFile", "",
                  "level.z80:0: warning: empty file: the editor loads an empty map and deletes "
                  "the file\n",
                  0},
        CheckCase{"NotTheEditorsOwnForm", ",$F0,$00,$E0" + repeated(",$F0", 46) + ",$FF\r\n",
                  "level.z80:4: warning: not the editor's own form: for the same map it writes "
                  "\",$F0\" here\n",
                  0},
        CheckCase{"OddBytesShownEscaped", ",$\r\x01" + repeated(",$F0", 48) + ",$FF\r\n",
                  "level.z80:0: error: \"\\r\" in \",$\\r\\x01\" is no hexadecimal digit: it "
                  "loads as 0\n"
                  "level.z80:0: error: \"\\x01\" in \",$\\r\\x01\" is no hexadecimal digit: it "
                  "loads as 0\n",
                  1}),
    morvane::test::caseName<CheckCase>);

// Only the first 198 bytes are a level: 48 groups and the end marker at 4 bytes each, then CR LF.
// The rest has to come out as one count, 1073741824 - 198 = 1073741626, and not as findings for
// each group of zeros.
TEST(MorvaneMapCheck, AHugeFileIsCheckedFromItsSize) {
    LevelFolder levels;
    levels.write(QStringLiteral("huge.z80"), AllZeroFile);
    QFile huge(levels.path(QStringLiteral("huge.z80")));
    // Growing the file adds zero bytes without the test having to build a gigabyte in memory. The
    // file has to exist by now, which the write above sees to.
    ASSERT_TRUE(huge.resize(qint64{1} << 30));

    const ProgramRun run = levels.run({QStringLiteral("check"), QStringLiteral("huge.z80")});

    EXPECT_EQ(run.out.toStdString(),
              "huge.z80:198: warning: 1073741626 bytes after the line end are ignored\n");
    EXPECT_EQ(run.status, 0);
}

// One command line with its full outcome. It gives arguments and no file contents, since the
// folder holds the same files for each case.
struct StatusCase {
    const char* name;
    // Everything after the program's name, the command included, so that a case can leave the
    // command out or get it wrong. The literals in the table become QStrings by implicit
    // conversion, which a build with QT_NO_CAST_FROM_ASCII would refuse.
    QStringList arguments;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckStatus : public ::testing::TestWithParam<StatusCase> {};

// In the folder: sound.z80, warned.z80 (lower-case digit), broken.z80 (early end marker),
// level.z80 (eight zero bytes).
TEST_P(CheckStatus, TellsTheOutcomeByItsExitStatus) {
    const StatusCase& c = GetParam();
    LevelFolder levels;
    // Gives no findings, so a case can name it beside other files without adding to the expected
    // output, except under --verbose.
    levels.write(QStringLiteral("sound.z80"), AllZeroFile);
    // 2 + 47 * 16 + 14 = 768 cells, so the lower-case "b" is the only finding and --strict alone
    // decides the status.
    levels.write(QStringLiteral("warned.z80"), ",$1b" + repeated(",$F0", 47) + ",$D0,$FF\r\n");
    // The end marker is the very first group, so no cell is stored and the whole map loads as tile
    // 0, which the show case expects as 64 rows of 12 zeros.
    levels.write(QStringLiteral("broken.z80"), ",$FF\r\n");
    // This name has to match the one spelled out in ZeroBytesHead. No file may be called
    // missing.z80 here, as several cases need it to be absent.
    levels.write(QStringLiteral("level.z80"), std::string(8, '\0'));

    // File names in the arguments are looked up from the folder, which is why "." names something
    // that exists but cannot be read as a level.
    const ProgramRun run = levels.run(c.arguments);

    // Both streams are compared in full, so a message that moves from one to the other fails the
    // case even if its text stays the same.
    EXPECT_EQ(run.out.toStdString(), c.out);
    EXPECT_EQ(run.err.toStdString(), c.err);
    EXPECT_EQ(run.status, c.status);
}

const std::string WarnedLine = "warned.z80:0: warning: lower-case digit \"b\" in \",$1b\": it "
                               "loads as its upper-case digit\n";
// Cell 0, since no group comes before the marker. Like WarnedLine it ends in a new line, so the
// table can join such lines in the order of the files on the command line.
const std::string BrokenLine = "broken.z80:0: error: end marker before the last cell: the map "
                               "loads as tile 0 from cell 0 (column 0, row 0) on\n";

// For check, 0 means no findings or only warnings, 1 an error or, with --strict, a warning, and 2
// a command line or a file the program cannot use. 2 outranks 1: in UnreadableFileIsTwo the error
// in broken.z80 is still printed, but the missing file decides the status. The limit of five
// findings starts anew for each file, even for one named twice, as EachFileHasItsOwnFive checks.
// show ends with 0 for broken.z80, as it prints the map and does not judge the file. The Version
// case holds the exact number, so it has to change with the program's.
INSTANTIATE_TEST_SUITE_P(
    Runs, CheckStatus,
    ::testing::Values(
        StatusCase{"SoundIsZero", {"check", "sound.z80"}, "", "", 0},
        StatusCase{"VerboseSaysOk",
                   {"check", "--verbose", "sound.z80", "warned.z80"},
                   "sound.z80: ok\n" + WarnedLine,
                   "",
                   0},
        StatusCase{"WarningsAloneAreZero", {"check", "warned.z80", "sound.z80"}, WarnedLine, "", 0},
        StatusCase{"StrictWarningsAreOne", {"check", "--strict", "warned.z80"}, WarnedLine, "", 1},
        StatusCase{"AllPrintsEveryFinding", {"check", "--all", "level.z80"}, ZeroBytesAll, "", 1},
        StatusCase{"EachFileHasItsOwnFive",
                   {"check", "level.z80", "warned.z80", "level.z80"},
                   ZeroBytesShown + WarnedLine + ZeroBytesShown,
                   "",
                   1},
        StatusCase{"ErrorsAreOne",
                   {"check", "sound.z80", "broken.z80", "warned.z80"},
                   BrokenLine + WarnedLine,
                   "",
                   1},
        StatusCase{"UnreadableFileIsTwo",
                   {"check", "broken.z80", "missing.z80"},
                   BrokenLine,
                   "morvane-map: cannot read missing.z80: No such file or directory\n",
                   2},
        StatusCase{
            "FolderIsTwo", {"check", "."}, "", "morvane-map: cannot read .: Is a directory\n", 2},
        StatusCase{"NoFileIsTwo",
                   {"check"},
                   "",
                   "morvane-map: check needs at least one FILE (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"UnknownOptionIsTwo",
                   {"check", "--quick", "sound.z80"},
                   "",
                   "morvane-map: unknown option 'quick' (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"UnknownCommandIsTwo",
                   {"verify", "sound.z80"},
                   "",
                   "morvane-map: unknown command \"verify\" (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"NoCommandIsTwo",
                   {},
                   "",
                   "morvane-map: no command given (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"Version", {"--version"}, "morvane-map 1.1.0\n", "", 0},
        StatusCase{"RenderWithoutOutputIsTwo",
                   {"render", "sound.z80"},
                   "",
                   "morvane-map: render needs -o OUT (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"RenderScaleOutOfRangeIsTwo",
                   {"render", "--scale", "0", "-o", "out.png", "sound.z80"},
                   "",
                   "morvane-map: --scale must be a whole number from 1 to 8, not \"0\" (see "
                   "\"morvane-map --help\")\n",
                   2},
        StatusCase{"RenderOfAMissingFileIsTwo",
                   {"render", "-o", "out.png", "sound.z80", "missing.z80"},
                   "",
                   "morvane-map: cannot read missing.z80: No such file or directory\n",
                   2},
        StatusCase{"ShowPrintsTheMapAsLoaded",
                   {"show", "broken.z80"},
                   repeated("000000000000\n", 64),
                   "",
                   0},
        StatusCase{"ShowOfAMissingFileIsTwo",
                   {"show", "missing.z80"},
                   "",
                   "morvane-map: cannot read missing.z80: No such file or directory\n",
                   2},
        StatusCase{"ShowOfTwoFilesIsTwo",
                   {"show", "sound.z80", "broken.z80"},
                   "",
                   "morvane-map: show needs one FILE (see \"morvane-map --help\")\n",
                   2},
        StatusCase{"MergeOfAMissingFileIsTwo",
                   {"merge", "missing.z80", "sound.z80", "broken.z80"},
                   "",
                   "morvane-map: cannot read missing.z80: No such file or directory\n",
                   2},
        StatusCase{"MergeIntoAFolderIsTwo",
                   {"merge", "sound.z80", ".", "broken.z80"},
                   "",
                   "morvane-map: cannot read .: Is a directory\n",
                   2},
        StatusCase{"MergeOfTwoFilesIsTwo",
                   {"merge", "sound.z80", "broken.z80"},
                   "",
                   "morvane-map: merge needs BASE OURS THEIRS and at most a NAME (see "
                   "\"morvane-map --help\")\n",
                   2}),
    morvane::test::caseName<StatusCase>);

// One request for help. Only the first line is fixed exactly; the rest can be reworded as long as
// the fragment in mentions is still found.
struct HelpCase {
    const char* name;
    QStringList arguments;
    const char* usage;
    // Looked up as one unbroken piece, so it must not span a place where the help text wraps, and
    // its spaces count, such as the two before "check".
    const char* mentions;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class Help : public ::testing::TestWithParam<HelpCase> {};

// Help comes before the checks on the arguments: "check --help" names no file and still succeeds,
// while "check" alone ends with status 2. The folder is left empty, so no level file is needed for
// it.
TEST_P(Help, PrintsUsageAndOptionsAndSucceeds) {
    const HelpCase& c = GetParam();
    LevelFolder levels;
    const ProgramRun run = levels.run(c.arguments);
    const std::string out = run.out.toStdString();
    // Without a new line in the output, find gives npos and substr takes all of it. The left side
    // is a std::string, so the text is compared and not the pointer.
    EXPECT_EQ(out.substr(0, out.find('\n')), c.usage);
    // The whole help text goes into the failure message, as a bare npos would not tell what was
    // printed.
    EXPECT_NE(out.find(c.mentions), std::string::npos) << out;
    EXPECT_EQ(run.err.toStdString(), "");
    EXPECT_EQ(run.status, 0);
}

// A case looks for a single fragment, so render, with three to look for, is run three times under
// three names.
INSTANTIATE_TEST_SUITE_P(
    Commands, Help,
    ::testing::Values(
        HelpCase{"Program",
                 {"--help"},
                 "Usage: morvane-map [options] COMMAND [options] FILE...",
                 "  check    tell, for each file, whether the editor loads it exactly as it is "
                 "written"},
        HelpCase{
            "Check", {"check", "--help"}, "Usage: morvane-map [options] check FILE...", "--strict"},
        HelpCase{"Render",
                 {"render", "--help"},
                 "Usage: morvane-map [options] render FILE...",
                 "-o, --output <OUT>"},
        HelpCase{"RenderFormatBySuffix",
                 {"render", "--help"},
                 "Usage: morvane-map [options] render FILE...",
                 "The image to write, in the format its suffix names"},
        HelpCase{"RenderLabels",
                 {"render", "--help"},
                 "Usage: morvane-map [options] render FILE...",
                 "--labels"},
        HelpCase{"Show", {"show", "--help"}, "Usage: morvane-map [options] show FILE", "git diff"},
        HelpCase{"Merge",
                 {"merge", "--help"},
                 "Usage: morvane-map [options] merge BASE OURS THEIRS [NAME]",
                 "conflict at column C, row R: ours T1, theirs T2, base T0"}),
    morvane::test::caseName<HelpCase>);

} // namespace
