// morvane-map show and merge as git runs them: a real repository in a temporary folder, with the
// diff and merge configuration the README gives.
#include "LevelFolder.h"
#include "MapTestSupport.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using morvane::test::AllZeroFile;
using morvane::test::LevelFolder;
using morvane::test::ProgramRun;
using morvane::test::repeated;

const QString Level = QStringLiteral("map0.z80");
const QString Tool = QStringLiteral(MORVANE_MAP_TOOL);

// Tile 1 at column 0, row 0; the rest 0.
const std::string TopLeftOne = ",$01" + repeated(",$F0", 47) + ",$E0,$FF\r\n";
// Tile 2 at column 11, row 63; the rest 0.
const std::string BottomRightTwo = repeated(",$F0", 47) + ",$E0,$02,$FF\r\n";
// Both of them.
const std::string BothCorners = ",$01" + repeated(",$F0", 47) + ",$D0,$02,$FF\r\n";
// Tile 3 at column 5, row 2 (cell 29).
const std::string MiddleThree = ",$F0,$C0,$03" + repeated(",$F0", 46) + ",$10,$FF\r\n";
// Tile 4 there instead, and tile 1 at column 0, row 0.
const std::string MiddleFourTopLeftOne = ",$01,$F0,$B0,$04" + repeated(",$F0", 46) + ",$10,$FF\r\n";
// Tile 3 there, and tile 1 at column 0, row 0.
const std::string MiddleThreeTopLeftOne =
    ",$01,$F0,$B0,$03" + repeated(",$F0", 46) + ",$10,$FF\r\n";

// A repository of one level with git's own settings only, none of the machine's or the user's.
class LevelRepository : public ::testing::Test {
protected:
    void SetUp() override {
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
        environment.insert(QStringLiteral("HOME"), folder.path(QString()));
        // The tests look for git's English messages, such as "CONFLICT (content)", which another
        // locale could translate.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        // The branch is named here because branches() checks out main by name, whatever git's
        // default is. The config calls below need the repository to exist.
        git({"init", "-q", "-b", "main"});
        git({"config", "user.name", "Ann"});
        git({"config", "user.email", "ann@example.org"});
        git({"config", "diff.morvane.textconv", Tool + " show"});
        // git fills in the base, our and their versions and the path. It takes the merged level
        // from the file of %A and a non-zero exit status as a conflict; %P lets the report name
        // map0.z80 and not a temporary file.
        git({"config", "merge.morvane.driver", Tool + " merge %O %A %B %P"});
    }

    // Hands back the status unchecked, since a merge that conflicts is expected to end with 1.
    ProgramRun git(const QStringList& arguments) {
        return morvane::test::runProgram(QStringLiteral("git"), arguments, folder.path(QString()),
                                         environment);
    }

    // The first commit also takes in the .gitattributes a test wrote before it. The level has to
    // differ from the one checked out, or git finds nothing to commit and fails.
    void commit(const std::string& level, const char* message) {
        folder.write(Level, level);
        git({"add", "."});
        const ProgramRun run = git({"commit", "-q", "-m", message});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    // Our branch main and their branch theirs, both from the same level.
    void branches(const std::string& base, const std::string& ours, const std::string& theirs) {
        commit(base, "base");
        git({"checkout", "-q", "-b", "theirs"});
        commit(theirs, "theirs");
        // Back on main the level is the base again, so ours and theirs both start from it, and
        // main stays checked out for the merge.
        git({"checkout", "-q", "main"});
        commit(ours, "ours");
    }

    LevelFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(LevelRepository, EditsOfDifferentCellsMergeCleanlyWithTheDriver) {
    folder.write(QStringLiteral(".gitattributes"), "*.z80 diff=morvane merge=morvane\n");
    branches(AllZeroFile, BottomRightTwo, TopLeftOne);

    const ProgramRun merge = git({"merge", "-q", "--no-edit", "theirs"});

    EXPECT_EQ(merge.status, 0) << merge.out.toStdString() << merge.err.toStdString();
    EXPECT_EQ(folder.read(Level), BothCorners);
    EXPECT_EQ(git({"status", "--porcelain"}).out.toStdString(), "");
}

// The driver is still configured, but no attribute selects it. A level is a single line of text,
// so git's own merge sees both sides change the same line.
TEST_F(LevelRepository, EditsOfDifferentCellsConflictWithoutTheDriver) {
    folder.write(QStringLiteral(".gitattributes"), "*.z80 diff=morvane\n");
    branches(AllZeroFile, BottomRightTwo, TopLeftOne);

    const ProgramRun merge = git({"merge", "--no-edit", "theirs"});

    EXPECT_EQ(merge.status, 1);
    EXPECT_NE(merge.out.toStdString().find("CONFLICT (content): Merge conflict in map0.z80"),
              std::string::npos)
        << merge.out.toStdString();
}

// Both sides change cell 29 (2 * 12 + 5), so ours stays; tile 1 at cell 0 is only theirs and is
// still merged in.
TEST_F(LevelRepository, ACellChangedOnBothSidesIsReportedAndKeepsOurTile) {
    folder.write(QStringLiteral(".gitattributes"), "*.z80 diff=morvane merge=morvane\n");
    branches(AllZeroFile, MiddleThree, MiddleFourTopLeftOne);

    const ProgramRun merge = git({"merge", "--no-edit", "theirs"});

    EXPECT_EQ(merge.status, 1);
    EXPECT_NE(merge.out.toStdString().find(
                  "map0.z80: conflict at column 5, row 2: ours 3, theirs 4, base 0\n"),
              std::string::npos)
        << merge.out.toStdString();
    EXPECT_EQ(folder.read(Level), MiddleThreeTopLeftOne);
    // UU means unmerged, changed on both sides: the user still has to settle it.
    EXPECT_EQ(git({"status", "--porcelain"}).out.toStdString(), "UU map0.z80\n");
}

TEST_F(LevelRepository, DiffShowsTheRowsThatChanged) {
    folder.write(QStringLiteral(".gitattributes"), "*.z80 diff=morvane merge=morvane\n");
    commit(TopLeftOne, "one");
    folder.write(Level, MiddleFourTopLeftOne);

    const ProgramRun diff = git({"diff", "-U0", "--", "map0.z80"});

    const std::string out = diff.out.toStdString();
    // Has to stop the test here, as substr would throw on npos.
    ASSERT_NE(out.find("@@"), std::string::npos) << out;
    // Row 2 is the third line that show prints, hence 3 in the hunk header. -U0 leaves out the
    // unchanged rows around it.
    EXPECT_EQ(out.substr(out.find("@@")), "@@ -3 +3 @@\n-000000000000\n+000004000000\n");
}

} // namespace
