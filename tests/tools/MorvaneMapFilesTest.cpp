// What morvane-map reads and writes when a name leads to something that is not a plain level:
// it refuses what the editor refuses, with the editor's reason and exit status 2, never waiting
// on a FIFO; render writes its image as the editor saves a level.
#include "CaseName.h"
#include "MapTestSupport.h"
#include "ProgramRun.h"
#include "TempDirectory.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using morvane::test::AllZeroFile;
using morvane::test::readBytes;
using morvane::test::writeBytes;

struct FilesCase {
    const char* name;
    QStringList arguments;
    std::string err;     // all of it, or its start where it does not end in a new line
    const char* watched; // the file whose state afterwards is `after`, as `described` tells
    std::string after;
};

void PrintTo(const FilesCase& c, std::ostream* out) {
    *out << c.name;
}

// A file as the case sees it: its kind, mode, user attribute and the start of its bytes.
std::string described(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return "none";
    }
    if (S_ISLNK(status.st_mode)) {
        return "link to " + std::filesystem::read_symlink(path).string() + ", " +
               described(std::filesystem::canonical(path));
    }
    if (S_ISFIFO(status.st_mode)) {
        return "fifo";
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    char origin[32] = {};
    const ssize_t length = ::getxattr(path.c_str(), "user.origin", origin, sizeof origin - 1);
    const std::string bytes = readBytes(path);
    const std::string kind = bytes == AllZeroFile                ? "level"
                             : bytes.starts_with("\x89PNG")      ? "png"
                             : bytes.starts_with("\xff\xd8\xff") ? "jpeg"
                             : bytes.starts_with("BM")           ? "bmp"
                                                                 : "\"" + bytes + "\"";
    return std::string(mode) + (length > 0 ? std::string(" user.origin=") + origin : "") + " " +
           kind;
}

class ToolFiles : public ::testing::TestWithParam<FilesCase> {};

// In the folder: sound.z80, a FIFO pipe.z80 with no writer, links to /dev/zero, to a /proc and
// to a /sys file, out.png (0640, an attribute) and a link to it, and a FIFO fifo.png.
TEST_P(ToolFiles, RefusesWhatIsNoLevelAndWritesLikeASave) {
    const FilesCase& c = GetParam();
    const morvane::test::TempDirectory folder;
    const auto file = [&](const char* name) { return folder.file(name); };
    writeBytes(file("sound.z80"), AllZeroFile);
    writeBytes(file("out.png"), "old");
    ASSERT_EQ(::chmod(file("out.png").c_str(), 0640), 0);
    const bool attributes = ::setxattr(file("out.png").c_str(), "user.origin", "castle", 6, 0) == 0;
    ASSERT_EQ(::mkfifo(file("pipe.z80").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(file("fifo.png").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", file("zero.z80").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/self/status", file("proc.z80").c_str()), 0);
    ASSERT_EQ(::symlink("/sys/kernel/uevent_seqnum", file("sys.z80").c_str()), 0);
    ASSERT_EQ(::symlink("out.png", file("out.link.png").c_str()), 0);
    ASSERT_EQ(::symlink("sound.z80", file("level.png").c_str()), 0);

    const mode_t mask = ::umask(022);
    const morvane::test::ProgramRun run =
        morvane::test::runProgram(QStringLiteral(MORVANE_MAP_TOOL), c.arguments,
                                  QString::fromStdString(folder.path().string()));
    ::umask(mask);

    const std::string err = run.err.toStdString();
    EXPECT_EQ(c.err.ends_with('\n') ? err : err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(run.status, c.err.empty() ? 0 : 2);
    EXPECT_EQ(readBytes(file("sound.z80")), AllZeroFile);
    std::string expected = c.after;
    if (!attributes && expected.find(" user.origin=castle") != std::string::npos) {
        expected.erase(expected.find(" user.origin=castle"), 19);
    }
    EXPECT_EQ(described(file(c.watched)), expected);
}

const std::string NotRegular = ": it is not a regular file\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, ToolFiles, ::testing::Values(
    FilesCase{"CheckOfAFifoIsTwo", {"check", "pipe.z80"},
              "morvane-map: cannot read pipe.z80" + NotRegular, "pipe.z80", "fifo"},
    FilesCase{"CheckOfADeviceIsTwo", {"check", "zero.z80"},
              "morvane-map: cannot read zero.z80" + NotRegular, "sound.z80", "0644 level"},
    FilesCase{"CheckOfAProcFileIsTwo", {"check", "proc.z80"},
              "morvane-map: cannot read proc.z80" + NotRegular, "sound.z80", "0644 level"},
    FilesCase{"CheckOfASysFileIsTwo", {"check", "sys.z80"},
              "morvane-map: cannot read sys.z80" + NotRegular, "sound.z80", "0644 level"},
    FilesCase{"RenderOfAFifoIsTwo", {"render", "-o", "out.png", "pipe.z80"},
              "morvane-map: cannot read pipe.z80" + NotRegular, "out.png",
              "0640 user.origin=castle \"old\""},
    FilesCase{"RenderOverItsInputIsTwo", {"render", "-o", "sound.z80", "sound.z80"},
              "morvane-map: cannot write sound.z80: it is one of the level files read\n",
              "sound.z80", "0644 level"},
    FilesCase{"RenderThroughALinkToItsInputIsTwo", {"render", "-o", "level.png", "sound.z80"},
              "morvane-map: cannot write level.png: it is one of the level files read\n",
              "level.png", "link to sound.z80, 0644 level"},
    FilesCase{"RenderOverAFifoIsTwo", {"render", "-o", "fifo.png", "sound.z80"},
              "morvane-map: cannot write fifo.png" + NotRegular, "fifo.png", "fifo"},
    FilesCase{"RenderKeepsModeAndAttributes", {"render", "-o", "out.png", "sound.z80"},
              "", "out.png", "0640 user.origin=castle png"},
    FilesCase{"RenderThroughALinkKeepsTheLink", {"render", "-o", "out.link.png", "sound.z80"},
              "", "out.link.png", "link to out.png, 0640 user.origin=castle png"},
    FilesCase{"RenderWritesTheFormatOfItsSuffix", {"render", "-o", "new.JPG", "sound.z80"},
              "", "new.JPG", "0644 jpeg"},
    FilesCase{"RenderWritesBmp", {"render", "-o", "new.bmp", "sound.z80"},
              "", "new.bmp", "0644 bmp"},
    FilesCase{"RenderRefusesAnUnknownSuffix", {"render", "-o", "new.xyz", "sound.z80"},
              "morvane-map: cannot write new.xyz: no image format is named by its suffix \"xyz\"",
              "new.xyz", "none"}),
    morvane::test::caseName<FilesCase>);
// clang-format on

} // namespace
