// What a load and a save do to whatever the level's name leads to on a real file system: what is
// read, what is deleted, what is written, what the user is told. Every other name in the folder
// is described after each call, so a change to anything that is not the level shows up.
#include "AsOtherUser.h"
#include "CaseName.h"
#include "FailingFiles.h"
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace morvane;
using namespace morvane::test;
using Lines = std::vector<std::string>;

namespace {

const MapStorage storage;

const std::string OldFile = ",$2A,$1b,$FF\r\n";
const TileMap OldGrid = gridOf({{0, 3, 10}, {3, 2, 11}});

// ---- Describing a folder ----------------------------------------------------------------------

std::string userName(uid_t user) {
    if (user == ::geteuid()) {
        return "me";
    }
    const std::optional<test::OtherUser> other = test::otherUser();
    const std::optional<test::OtherUser> second = test::secondUser();
    return other && other->user == user     ? "other"
           : second && second->user == user ? "second"
                                            : std::to_string(user);
}

std::string groupName(gid_t group) {
    if (group == ::getegid()) {
        return "mine";
    }
    const std::optional<test::OtherUser> other = test::otherUser();
    const std::optional<test::OtherUser> second = test::secondUser();
    return other && other->group == group     ? "other's"
           : second && second->group == group ? "second's"
                                              : std::to_string(group);
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The entries of a POSIX ACL as getfacl writes them, read from its extended attribute.
std::string aclOf(const std::string& path) {
    unsigned char bytes[512];
    const ssize_t size = ::lgetxattr(path.c_str(), "system.posix_acl_access", bytes, sizeof bytes);
    std::string text;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const unsigned tag = bytes[at] | bytes[at + 1] << 8;
        const unsigned perm = bytes[at + 2] | bytes[at + 3] << 8;
        const std::uint32_t id = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                                 static_cast<std::uint32_t>(bytes[at + 7]) << 24;
        const char* rights[] = {"---", "--x", "-w-", "-wx", "r--", "r-x", "rw-", "rwx"};
        if (tag == 0x02) {
            text += " acl:user:" + userName(id) + ":" + rights[perm & 7];
        } else if (tag == 0x04) {
            text += std::string(" acl:group::") + rights[perm & 7];
        } else if (tag == 0x08) {
            text += " acl:group:" + groupName(id) + ":" + rights[perm & 7];
        } else if (tag == 0x10) {
            text += std::string(" acl:mask::") + rights[perm & 7];
        }
    }
    return text;
}

std::string userAttributesOf(const std::string& path) {
    char names[1024];
    const ssize_t size = ::llistxattr(path.c_str(), names, sizeof names);
    std::string text;
    for (ssize_t at = 0; at < size;
         at += static_cast<ssize_t>(std::string(names + at).size()) + 1) {
        const std::string name(names + at);
        if (name.starts_with("user.") || name.starts_with("security.morvane")) {
            char value[256];
            const ssize_t length = ::lgetxattr(path.c_str(), name.c_str(), value, sizeof value);
            text += " " + name + "=" + std::string(value, length > 0 ? length : 0);
        }
    }
    return text;
}

// Huge files by their size, so that describing one reads none of it.
std::string contentOf(const std::string& path, const struct stat& status) {
    if (status.st_size > 4096) {
        return "[" + std::to_string(status.st_size) + " bytes]";
    }
    const std::string bytes = readBytes(path);
    return bytes == AllZeroFile ? "[empty map]" : "\"" + bytes + "\"";
}

// The file flags chattr sets that a save must keep, as lsattr names them.
std::string flagsOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    const bool known = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    std::string text;
    for (const auto& [flag, letter] : {std::pair{FS_SYNC_FL, 'S'}, std::pair{FS_NODUMP_FL, 'd'},
                                       std::pair{FS_NOATIME_FL, 'A'}}) {
        if (known && (flags & flag) != 0) {
            text += letter;
        }
    }
    return text.empty() ? "" : " flags:" + text;
}

// One line per entry, in name order: "name: kind" with, for a file, its mode, owner and group,
// link count, ACL entries, extended attributes, flags and content.
std::string describe(const std::filesystem::path& entry) {
    const std::string path = entry.string();
    std::string name = entry.filename().string();
    if (name.size() > 40) {
        name = "<" + std::to_string(name.size()) + " bytes>";
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return name + ": gone";
    }
    if (S_ISLNK(status.st_mode)) {
        return name + ": link to " + std::filesystem::read_symlink(entry).string();
    }
    if (S_ISFIFO(status.st_mode)) {
        return name + ": fifo";
    }
    if (S_ISCHR(status.st_mode)) {
        return name + ": device";
    }
    if (S_ISDIR(status.st_mode)) {
        return name + ": directory";
    }
    const std::string links =
        status.st_nlink > 1 ? " links:" + std::to_string(status.st_nlink) : "";
    return name + ": file " + octal(status.st_mode) + " " + userName(status.st_uid) + ":" +
           groupName(status.st_gid) + links + aclOf(path) + userAttributesOf(path) + flagsOf(path) +
           " " + contentOf(path, status);
}

Lines describeFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    Lines lines;
    for (const auto& entry : entries) {
        lines.push_back(describe(entry));
    }
    return lines;
}

// ---- Making the situations --------------------------------------------------------------------

// Writes an ACL that adds `user` with read and write, as setfacl -m u:USER:rw would; with
// `inherited` the folder's default ACL, which new files in it take.
bool grantReadWrite(const std::string& path, uid_t user,
                    const char* attribute = "system.posix_acl_access") {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    const auto bits = [&](int shift) {
        return static_cast<std::uint16_t>((status.st_mode >> shift) & 7);
    };
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, bits(6), 0xffffffff},
                             {0x02, 6, user},
                             {0x04, bits(3), 0xffffffff},
                             {0x10, 6, 0xffffffff},
                             {0x20, bits(0), 0xffffffff}};
    std::string value("\x02\0\0\0", 4);
    for (const Entry& e : entries) {
        const unsigned char raw[8] = {
            static_cast<unsigned char>(e.tag),      0,
            static_cast<unsigned char>(e.perm),     0,
            static_cast<unsigned char>(e.id),       static_cast<unsigned char>(e.id >> 8),
            static_cast<unsigned char>(e.id >> 16), static_cast<unsigned char>(e.id >> 24)};
        value.append(reinterpret_cast<const char*>(raw), sizeof raw);
    }
    return ::setxattr(path.c_str(), attribute, value.data(), value.size(), 0) == 0;
}

bool setAttribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

struct Folder {
    TempDirectory dir;
    std::string level;
    int peer = -1;    // an open end of a FIFO, kept for the calls
    std::string skip; // why the situation cannot be made here, where it says more than the rest

    std::string file(const std::string& name) const { return dir.file(name); }
    bool link(const std::string& target, const std::string& name = "map0.z80") const {
        return ::symlink(target.c_str(), file(name).c_str()) == 0;
    }
    bool ownedByOtherUser(const std::string& name) const {
        const std::optional<test::OtherUser> other = test::otherUser();
        return other && ::chown(file(name).c_str(), other->user, other->group) == 0;
    }
    ~Folder() {
        if (peer >= 0) {
            ::close(peer);
        }
        ::chmod(dir.path().c_str(), 0700);
    }
};

bool regularFile(Folder& f) {
    writeBytes(f.level, OldFile);
    return true;
}

bool emptyFile(Folder& f) {
    writeBytes(f.level, "");
    return true;
}

bool fifo(Folder& f) {
    return ::mkfifo(f.level.c_str(), 0644) == 0;
}

// Both ends are open here, so a FIFO that is read or written does not block the test.
bool fifoWithPeer(Folder& f) {
    if (::mkfifo(f.level.c_str(), 0644) != 0) {
        return false;
    }
    f.peer = ::open(f.level.c_str(), O_RDWR | O_NONBLOCK);
    return f.peer >= 0;
}

// A device node of the folder's own, so that no fault can touch the system's /dev/null.
bool linkToDevice(Folder& f) {
    return ::mknod(f.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 && f.link("null");
}

bool linkToProcFile(Folder& f) {
    return f.link("/proc/self/status");
}

bool linkToEmptyFile(Folder& f) {
    writeBytes(f.file("empty"), "");
    return f.link("empty");
}

bool danglingLink(Folder& f) {
    return f.link("absent");
}

bool linkLoop(Folder& f) {
    return f.link("loop") && f.link("map0.z80", "loop");
}

bool directory(Folder& f) {
    std::filesystem::create_directory(f.level);
    writeBytes(f.level + "/inside", OldFile);
    return true;
}

// Root keeps the owner, the group, the ACL and the attribute of another user's file.
bool otherUsersFileWithAclAndAttribute(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return ::geteuid() == 0 && other && ::chmod(f.level.c_str(), 0640) == 0 &&
           f.ownedByOtherUser("map0.z80") && grantReadWrite(f.level, 0) &&
           setAttribute(f.level, "user.origin", "castle");
}

// The other user may write root's file through its ACL, in a folder of their own.
bool rootsFileTheOtherUserMayWrite(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return ::geteuid() == 0 && other && ::chmod(f.level.c_str(), 0640) == 0 &&
           grantReadWrite(f.level, other->user) && setAttribute(f.level, "user.origin", "castle") &&
           ::chown(f.dir.path().c_str(), other->user, other->group) == 0;
}

// A writable file in a folder the other user may not write.
bool fileInReadOnlyFolder(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return ::geteuid() == 0 && other && f.ownedByOtherUser("map0.z80") &&
           ::chown(f.dir.path().c_str(), other->user, other->group) == 0 &&
           ::chmod(f.dir.path().c_str(), 0555) == 0;
}

// A folder open to all but sticky, as /tmp: no one may replace a file of someone else's there.
bool rootsFileInAStickyFolder(Folder& f) {
    writeBytes(f.level, OldFile);
    return ::geteuid() == 0 && test::otherUser() && ::chmod(f.level.c_str(), 0666) == 0 &&
           ::chmod(f.dir.path().c_str(), 01777) == 0;
}

// An attribute only root may set: the other user's new file could not carry it.
bool attributeTheUserMayNotSet(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return ::geteuid() == 0 && other && f.ownedByOtherUser("map0.z80") &&
           ::chown(f.dir.path().c_str(), other->user, other->group) == 0 &&
           setAttribute(f.level, "security.morvane", "kept");
}

// A folder of the second user's, shared with the other user's group and handing it on (2770);
// in it the second user's level, 0600, which an ACL lets the other user write.
bool sharedFolderOfTheSecondUser(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    const std::optional<test::OtherUser> second = test::secondUser();
    f.skip = "needs root, the user nobody and a user made with useradd";
    return ::geteuid() == 0 && other && second &&
           ::chown(f.dir.path().c_str(), second->user, other->group) == 0 &&
           ::chmod(f.dir.path().c_str(), 02770) == 0 &&
           ::chown(f.level.c_str(), second->user, second->group) == 0 &&
           ::chmod(f.level.c_str(), 0600) == 0 && grantReadWrite(f.level, other->user);
}

// sysfs calls its files regular and 4096 bytes long, whatever they give.
bool linkToSysFile(Folder& f) {
    return f.link("/sys/kernel/uevent_seqnum");
}

// The other user may write their own file through the link, but not read it.
bool linkToAFileTheUserMayWriteButNotRead(Folder& f) {
    writeBytes(f.file("secret"), OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return ::geteuid() == 0 && other && f.link("secret") && f.ownedByOtherUser("secret") &&
           ::chmod(f.file("secret").c_str(), 0200) == 0 &&
           ::chown(f.dir.path().c_str(), other->user, other->group) == 0;
}

// New files in the folder get an ACL letting the other user read them; the level has none.
bool folderWithADefaultAcl(Folder& f) {
    writeBytes(f.level, OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    return other && ::chmod(f.level.c_str(), 0600) == 0 &&
           grantReadWrite(f.dir.path(), other->user, "system.posix_acl_default");
}

bool fileWithFlags(Folder& f) {
    writeBytes(f.level, OldFile);
    const int fd = ::open(f.level.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL,
                      ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) {
        ::close(fd);
    }
    f.skip = "the file system has no file flags S, d and A (chattr)";
    return set && flagsOf(f.level) == " flags:SdA";
}

bool secondHardLink(Folder& f) {
    writeBytes(f.level, OldFile);
    return ::link(f.level.c_str(), f.file("other.z80").c_str()) == 0;
}

// Another user's huge sparse file in a sticky folder, written in place: reading it whole would
// take more memory than the saving process may have.
bool hugeSparseFileInAStickyFolder(Folder& f) {
    writeBytes(f.level, OldFile);
    return ::geteuid() == 0 && test::otherUser() && ::chmod(f.level.c_str(), 0666) == 0 &&
           ::truncate(f.level.c_str(), off_t{8} << 30) == 0 &&
           ::chmod(f.dir.path().c_str(), 01777) == 0;
}

// Names like a save's leftovers that are not: a user's notes, a FIFO, a file holding no level.
// Only the last, a start of a level line in the exact form, was left by a save.
bool namesLikeLeftovers(Folder& f) {
    writeBytes(f.level, OldFile);
    writeBytes(f.file(".morvane-72d3e167-notes.txt"), "mine");
    writeBytes(f.file(".morvane-72d3e167-99999-0"), "notes");
    writeBytes(f.file(".morvane-72d3e167-4000001-0"), ",$F0");
    return ::mkfifo(f.file(".morvane-72d3e167-1-2").c_str(), 0644) == 0;
}

bool sysctlIsOn(const char* path) {
    char value = '0';
    FILE* const file = std::fopen(path, "r");
    const bool read = file != nullptr && std::fread(&value, 1, 1, file) == 1;
    if (file != nullptr) {
        std::fclose(file);
    }
    return read && value != '0';
}

// Another user plants a link to root's file in a sticky folder open to all, as in /tmp.
bool linkPlantedInAStickyFolder(Folder& f) {
    writeBytes(f.file("roots"), OldFile);
    const std::optional<test::OtherUser> other = test::otherUser();
    f.skip = "needs root, the user nobody and fs.protected_symlinks=1";
    return ::geteuid() == 0 && other && sysctlIsOn("/proc/sys/fs/protected_symlinks") &&
           ::chmod(f.dir.path().c_str(), 01777) == 0 && f.link("roots") &&
           ::lchown(f.level.c_str(), other->user, other->group) == 0;
}

// The other user's file in root's sticky folder, as a file planted for root to open.
bool otherUsersFileInAStickyFolder(Folder& f) {
    writeBytes(f.level, OldFile);
    f.skip = "needs root, the user nobody and fs.protected_regular=1";
    return ::geteuid() == 0 && sysctlIsOn("/proc/sys/fs/protected_regular") &&
           f.ownedByOtherUser("map0.z80") && ::chmod(f.dir.path().c_str(), 01777) == 0;
}

// ---- The table --------------------------------------------------------------------------------

struct Situation {
    const char* name;
    bool (*make)(Folder&);
    bool asOtherUser;     // load and save run as a user who is not root
    std::size_t nameSize; // of the level's file name; 0 for "map0.z80"

    std::string loadWhy; // after "Could not load NAME: "; empty for success
    TileMap loaded;
    Lines afterLoad;

    std::string saveWhy; // after "Could not save NAME: "; empty for success (saving an empty map)
    Lines afterSave;
};

// A failing case is named by its name, not its bytes.
void PrintTo(const Situation& c, std::ostream* out) {
    *out << c.name;
}

const std::string NotRegular = "it is not a regular file";
const std::string New = "0644 me:mine [empty map]";

// clang-format off
const Situation Situations[] = {
    {"RegularFile", regularFile, false, 0,
     "", OldGrid, {"map0.z80: file 0644 me:mine \"" + OldFile + "\""},
     "", {"map0.z80: file " + New}},
    {"EmptyFile", emptyFile, false, 0,
     "", {}, {},
     "", {"map0.z80: file " + New}},
    {"Fifo", fifo, false, 0,
     NotRegular, {}, {"map0.z80: fifo"},
     NotRegular, {"map0.z80: fifo"}},
    {"FifoWithPeer", fifoWithPeer, false, 0,
     NotRegular, {}, {"map0.z80: fifo"},
     NotRegular, {"map0.z80: fifo"}},
    {"LinkToDevice", linkToDevice, false, 0,
     NotRegular, {}, {"map0.z80: link to null", "null: device"},
     NotRegular, {"map0.z80: link to null", "null: device"}},
    {"LinkToProcFile", linkToProcFile, false, 0,
     NotRegular, {}, {"map0.z80: link to /proc/self/status"},
     NotRegular, {"map0.z80: link to /proc/self/status"}},
    // Through a link nothing is removed: the link and the file it leads to stay.
    {"LinkToEmptyFile", linkToEmptyFile, false, 0,
     "", {}, {"empty: file 0644 me:mine \"\"", "map0.z80: link to empty"},
     "", {"empty: file " + New, "map0.z80: link to empty"}},
    {"DanglingLink", danglingLink, false, 0,
     "", {}, {"map0.z80: link to absent"},
     "", {"absent: file " + New, "map0.z80: link to absent"}},
    {"LinkLoop", linkLoop, false, 0,
     "Too many levels of symbolic links", {}, {"loop: link to map0.z80", "map0.z80: link to loop"},
     "Too many levels of symbolic links", {"loop: link to map0.z80", "map0.z80: link to loop"}},
    {"Directory", directory, false, 0,
     "Is a directory", {}, {"map0.z80: directory"},
     "Is a directory", {"map0.z80: directory"}},
    {"OtherUsersFileWithAclAndAttribute", otherUsersFileWithAclAndAttribute, false, 0,
     "", OldGrid,
     {"map0.z80: file 0660 other:other's acl:user:me:rw- acl:group::r-- acl:mask::rw- user.origin=castle \"" + OldFile + "\""},
     "", {"map0.z80: file 0660 other:other's acl:user:me:rw- acl:group::r-- acl:mask::rw- user.origin=castle [empty map]"}},
    // Only root may give a file away, and the other user is in no group of root's: no new file
    // could be root's, so the file is written in place and stays root's with its ACL and
    // attribute.
    {"RootsFileTheOtherUserMayWrite", rootsFileTheOtherUserMayWrite, true, 0,
     "", OldGrid,
     {"map0.z80: file 0660 me:mine acl:user:other:rw- acl:group::r-- acl:mask::rw- user.origin=castle \"" + OldFile + "\""},
     "", {"map0.z80: file 0660 me:mine acl:user:other:rw- acl:group::r-- acl:mask::rw- user.origin=castle [empty map]"}},
    // Written over in place where no new file can take the old one's place.
    {"FileInReadOnlyFolder", fileInReadOnlyFolder, true, 0,
     "", OldGrid, {"map0.z80: file 0644 other:other's \"" + OldFile + "\""},
     "", {"map0.z80: file 0644 other:other's [empty map]"}},
    {"RootsFileInAStickyFolder", rootsFileInAStickyFolder, true, 0,
     "", OldGrid, {"map0.z80: file 0666 me:mine \"" + OldFile + "\""},
     "", {"map0.z80: file 0666 me:mine [empty map]"}},
    {"AttributeTheUserMayNotSet", attributeTheUserMayNotSet, true, 0,
     "", OldGrid, {"map0.z80: file 0644 other:other's security.morvane=kept \"" + OldFile + "\""},
     "", {"map0.z80: file 0644 other:other's security.morvane=kept [empty map]"}},
    // The other user saves: the level stays the second user's, who may still open it.
    {"SharedFolderOfTheSecondUser", sharedFolderOfTheSecondUser, true, 0,
     "", OldGrid, {"map0.z80: file 0660 second:second's acl:user:other:rw- acl:group::--- acl:mask::rw- \"" + OldFile + "\""},
     "", {"map0.z80: file 0660 second:second's acl:user:other:rw- acl:group::--- acl:mask::rw- [empty map]"}},
    {"LinkToSysFile", linkToSysFile, false, 0,
     NotRegular, {}, {"map0.z80: link to /sys/kernel/uevent_seqnum"},
     NotRegular, {"map0.z80: link to /sys/kernel/uevent_seqnum"}},
    // Through a link the file is written in place, and only with its old bytes kept.
    {"LinkToAFileTheUserMayWriteButNotRead", linkToAFileTheUserMayWriteButNotRead, true, 0,
     "Permission denied", {}, {"map0.z80: link to secret", "secret: file 0200 other:other's \"" + OldFile + "\""},
     "Permission denied", {"map0.z80: link to secret", "secret: file 0200 other:other's \"" + OldFile + "\""}},
    {"FolderWithADefaultAcl", folderWithADefaultAcl, false, 0,
     "", OldGrid, {"map0.z80: file 0600 me:mine \"" + OldFile + "\""},
     "", {"map0.z80: file 0600 me:mine [empty map]"}},
    {"FileWithFlags", fileWithFlags, false, 0,
     "", OldGrid, {"map0.z80: file 0644 me:mine flags:SdA \"" + OldFile + "\""},
     "", {"map0.z80: file 0644 me:mine flags:SdA [empty map]"}},
    {"SecondHardLink", secondHardLink, false, 0,
     "", OldGrid, {"map0.z80: file 0644 me:mine links:2 \"" + OldFile + "\"", "other.z80: file 0644 me:mine links:2 \"" + OldFile + "\""},
     "", {"map0.z80: file 0644 me:mine links:2 [empty map]", "other.z80: file 0644 me:mine links:2 [empty map]"}},
    {"HugeSparseFileInAStickyFolder", hugeSparseFileInAStickyFolder, true, 0,
     "", OldGrid, {"map0.z80: file 0666 me:mine [8589934592 bytes]"},
     "", {"map0.z80: file 0666 me:mine [empty map]"}},
    {"NamesLikeLeftovers", namesLikeLeftovers, false, 0,
     "", OldGrid, {".morvane-72d3e167-1-2: fifo", ".morvane-72d3e167-4000001-0: file 0644 me:mine \",$F0\"",
                   ".morvane-72d3e167-99999-0: file 0644 me:mine \"notes\"", ".morvane-72d3e167-notes.txt: file 0644 me:mine \"mine\"",
                   "map0.z80: file 0644 me:mine \"" + OldFile + "\""},
     "", {".morvane-72d3e167-1-2: fifo", ".morvane-72d3e167-99999-0: file 0644 me:mine \"notes\"",
          ".morvane-72d3e167-notes.txt: file 0644 me:mine \"mine\"", "map0.z80: file " + New}},
    {"LinkPlantedInAStickyFolder", linkPlantedInAStickyFolder, false, 0,
     "Permission denied", {}, {"map0.z80: link to roots", "roots: file 0644 me:mine \"" + OldFile + "\""},
     "Permission denied", {"map0.z80: link to roots", "roots: file 0644 me:mine \"" + OldFile + "\""}},
    {"OtherUsersFileInAStickyFolder", otherUsersFileInAStickyFolder, false, 0,
     "", OldGrid, {"map0.z80: file 0644 other:other's \"" + OldFile + "\""},
     "Permission denied", {"map0.z80: file 0644 other:other's \"" + OldFile + "\""}},
    {"LongestName", regularFile, false, 255,
     "", OldGrid, {"<255 bytes>: file 0644 me:mine \"" + OldFile + "\""},
     "", {"<255 bytes>: file " + New}},
    {"NameTooLong", regularFile, false, 256,
     "File name too long", {}, {},
     "File name too long", {}},
};
// clang-format on

// The test runs as root or as the other user, so the owners seen are the same either way.
class FileSituation : public ::testing::TestWithParam<Situation> {
protected:
    void SetUp() override { oldMask = ::umask(022); }
    void TearDown() override { ::umask(oldMask); }

    static std::string levelName(std::size_t size) {
        return size == 0 ? "map0.z80" : std::string(size - 8, 'a') + "map0.z80";
    }

    // `make` as root, then `call` as whoever the situation says; false if it could not be
    // made. A call as the other user runs with little memory, as a busy machine may give it.
    static bool inSituation(const Situation& c, Folder& f,
                            const std::function<ErrorOr<void>()>& call,
                            std::optional<std::string>& message) {
        f.level = f.file(levelName(c.nameSize));
        if (!c.make(f)) {
            return false;
        }
        const auto told = [&] {
            const ErrorOr<void> status = call();
            return status ? std::string() : status.error().message;
        };
        // 1 GiB more address space than the child has (a sanitizer's shadow included).
        const auto withLittleMemory = [&] {
            std::size_t pages = 0;
            std::sscanf(readBytes("/proc/self/statm").c_str(), "%zu", &pages);
            const rlim_t most = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (1ul << 30);
            const rlimit limit{most, most};
            ::setrlimit(RLIMIT_AS, &limit);
            return told();
        };
        message = c.asOtherUser ? test::runAsOtherUser(withLittleMemory) : told();
        return true;
    }

    static std::string skipReason(const Folder& f) {
        return f.skip.empty() ? "this situation needs root and the user nobody" : f.skip;
    }

    static std::string expectedMessage(const char* action, const std::string& level,
                                       const std::string& why) {
        return why.empty() ? "" : std::string("Could not ") + action + " " + level + ": " + why;
    }

private:
    mode_t oldMask = 0;
};

TEST_P(FileSituation, Load) {
    const Situation& c = GetParam();
    Folder f;
    TileMap map = gridOf({{0, 768, 6}});
    std::optional<std::string> message;
    if (!inSituation(
            c, f, [&] { return storage.LoadMap(f.level, map); }, message)) {
        GTEST_SKIP() << skipReason(f);
    }
    ASSERT_TRUE(message) << "the load as the other user died";
    EXPECT_EQ(*message, expectedMessage("load", f.level, c.loadWhy));
    if (!c.asOtherUser) {
        EXPECT_EQ(map, c.loaded);
    }
    EXPECT_EQ(describeFolder(f.dir.path()), c.afterLoad);
}

TEST_P(FileSituation, Save) {
    const Situation& c = GetParam();
    Folder f;
    std::optional<std::string> message;
    if (!inSituation(
            c, f, [&] { return storage.SaveMap(f.level, TileMap{}); }, message)) {
        GTEST_SKIP() << skipReason(f);
    }
    ASSERT_TRUE(message) << "the save as the other user died";
    EXPECT_EQ(*message, expectedMessage("save", f.level, c.saveWhy));
    EXPECT_EQ(describeFolder(f.dir.path()), c.afterSave);
}

INSTANTIATE_TEST_SUITE_P(Names, FileSituation, ::testing::ValuesIn(Situations),
                         morvane::test::caseName<Situation>);

// A save written in place that fails is reported, and the old bytes are put back.
TEST(FileSituation, AFailedWriteInPlaceIsReportedAndTheOldBytesPutBack) {
    Folder f;
    f.level = f.file("map0.z80");
    if (!fileInReadOnlyFolder(f)) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    const std::optional<std::string> message = test::runAsOtherUser([&] {
        const test::FailingWrites files(99, true);
        const ErrorOr<void> status = MapStorage(files).SaveMap(f.level, TileMap{});
        return status ? std::string() : status.error().message;
    });
    MORVANE_REQUIRE_OTHER_USER(message);
    EXPECT_EQ(*message, "Could not save " + f.level + ": No space left on device");
    EXPECT_EQ(describeFolder(f.dir.path()),
              Lines{"map0.z80: file 0644 other:other's \"" + OldFile + "\""});
}

// ---- Races and failing calls, made with strace ------------------------------------------------

// What `call` returned in a child traced by strace with `injection` (strace's -e inject=), while
// `meanwhile` ran here 0.3 s after the child started; empty if strace could not trace it.
std::optional<std::string> underStrace(const std::string& syscalls, const std::string& fault,
                                       const std::function<std::string()>& call,
                                       const std::function<void()>& meanwhile) {
    int go[2];
    if (::pipe(go) != 0) {
        return std::nullopt;
    }
    const std::string trace = "trace=" + syscalls;
    const std::string inject = "inject=" + syscalls + ":" + fault;
    pid_t tracer = -1;
    bool attached = false;
    const std::optional<std::string> result = test::inChild(
        [&] {
            char byte = 0;
            return ::read(go[0], &byte, 1) == 1;
        },
        call,
        [&](pid_t child) {
            const std::string pid = std::to_string(child);
            tracer = ::fork();
            if (tracer == 0) {
                ::execlp("strace", "strace", "-qq", "-o", "/dev/null", "-e", trace.c_str(), "-e",
                         inject.c_str(), "-p", pid.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int wait = 0; wait < 500 && !attached && ::waitpid(tracer, nullptr, WNOHANG) == 0;
                 ++wait) {
                const std::string status = readBytes("/proc/" + pid + "/status");
                const std::size_t at = status.find("TracerPid:\t");
                attached = at != std::string::npos && status.compare(at + 11, 2, "0\n") != 0;
                if (!attached) {
                    ::usleep(10000);
                }
            }
            if (attached && ::write(go[1], "x", 1) == 1) {
                ::usleep(300000);
                meanwhile();
            }
            return attached;
        });
    ::close(go[0]);
    ::close(go[1]);
    if (tracer > 0) {
        ::waitpid(tracer, nullptr, 0);
    }
    if (!attached) {
        return std::nullopt;
    }
    return result ? result : std::optional<std::string>("the child died");
}

struct Injected {
    const char* name;
    bool (*make)(Folder&);
    const char* syscalls;
    const char* fault;                // strace's delay_enter= or error=
    bool save;                        // else a load
    void (*meanwhile)(const Folder&); // while the call is delayed
    std::string why;                  // after "Could not save|load NAME: "
    Lines after;
};

void PrintTo(const Injected& c, std::ostream* out) {
    *out << c.name;
}

constexpr const char* Second = "delay_enter=1000000";

void nothing(const Folder&) {}

void anotherEditorSaves(const Folder& f) {
    ASSERT_TRUE(storage.SaveMap(f.level, TileMap{}));
}

void aFifoTakesTheName(const Folder& f) {
    ASSERT_EQ(::mkfifo(f.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::rename(f.file("fifo").c_str(), f.level.c_str()), 0);
}

// A device of the folder's own that gives bytes when read, as /dev/zero.
void aDeviceTakesTheName(const Folder& f) {
    ASSERT_EQ(::mknod(f.file("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    ASSERT_EQ(::rename(f.file("zero").c_str(), f.level.c_str()), 0);
}

bool noFile(Folder&) {
    return true;
}

bool otherUsersFile(Folder& f) {
    writeBytes(f.level, OldFile);
    return ::geteuid() == 0 && f.ownedByOtherUser("map0.z80");
}

class InjectedFault : public ::testing::TestWithParam<Injected> {
protected:
    void SetUp() override { oldMask = ::umask(022); }
    void TearDown() override { ::umask(oldMask); }

private:
    mode_t oldMask = 0;
};

TEST_P(InjectedFault, KeepsWhatIsNotTheLevelsAndSaysWhy) {
    const Injected& c = GetParam();
    Folder f;
    f.level = f.file("map0.z80");
    if (!c.make(f)) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    const std::optional<std::string> message = underStrace(
        c.syscalls, c.fault,
        [&] {
            TileMap map;
            const ErrorOr<void> status =
                c.save ? storage.SaveMap(f.level, TileMap{}) : storage.LoadMap(f.level, map);
            return status ? std::string() : status.error().message;
        },
        [&] { c.meanwhile(f); });
    if (!message) {
        GTEST_SKIP() << "strace cannot trace a child here";
    }
    const std::string action = c.save ? "save" : "load";
    EXPECT_EQ(*message, c.why.empty() ? "" : "Could not " + action + " " + f.level + ": " + c.why);
    EXPECT_EQ(describeFolder(f.dir.path()), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Calls, InjectedFault, ::testing::Values(
    // The empty file is removed while another editor saves the level: the save stays.
    Injected{"EmptyFileRemovedWhileAnotherSaves", emptyFile, "unlink,unlinkat", Second, false,
             anotherEditorSaves, "", {"map0.z80: file " + New}},
    Injected{"EmptyFileMovedAsideWhileAnotherSaves", emptyFile, "rename,renameat,renameat2",
             Second, false, anotherEditorSaves, "", {"map0.z80: file " + New}},
    // A FIFO takes the level's name just before the new file would: the FIFO is put back.
    Injected{"AFifoTakesTheNameDuringTheSave", regularFile, "rename,renameat,renameat2", Second,
             true, aFifoTakesTheName, NotRegular, {"map0.z80: fifo"}},
    // A device takes the name of the empty level while it is loaded (at the second open): it is
    // never opened nor read, and nothing is removed.
    Injected{"ADeviceTakesTheNameDuringTheLoad", emptyFile, "open,openat",
             "delay_enter=1000000:when=2", false, aDeviceTakesTheName, "", {"map0.z80: device"}},
    // The flags could not be set on a new file (the third ioctl): the old one is written in place.
    Injected{"FlagsCannotBeSet", fileWithFlags, "ioctl", "error=EPERM:when=3", true, nothing, "",
             {"map0.z80: file 0644 me:mine flags:SdA [empty map]"}},
    // File systems that cannot exchange two names or promise not to replace one.
    Injected{"NoExchangeOfNames", regularFile, "renameat2", "error=EINVAL", true, nothing, "",
             {"map0.z80: file " + New}},
    Injected{"NoRenameThatReplacesNothing", noFile, "renameat2", "error=EINVAL", true, nothing, "",
             {"map0.z80: file " + New}},
    // FAT through FUSE cannot set modes at all.
    Injected{"ModesCannotBeSet", regularFile, "fchmod", "error=ENOSYS", true, nothing, "",
             {"map0.z80: file " + New}},
    // The new file cannot be given the old owner: the old file is written in place.
    Injected{"OwnerCannotBeSet", otherUsersFile, "fchown", "error=EIO", true, nothing, "",
             {"map0.z80: file 0644 other:other's [empty map]"}}),
    morvane::test::caseName<Injected>);
// clang-format on

// An empty level whose name cannot be removed goes back under its name, and the load says why.
TEST(FileSituation, AnEmptyLevelThatCannotBeRemovedIsPutBack) {
    const mode_t oldMask = ::umask(022);
    Folder f;
    f.level = f.file("map0.z80");
    emptyFile(f);
    const std::optional<std::string> message = underStrace(
        "unlink,unlinkat", "error=EIO",
        [&] {
            TileMap map;
            const ErrorOr<void> status = storage.LoadMap(f.level, map);
            return status ? std::string() : status.error().message;
        },
        [] {});
    ::umask(oldMask);
    if (!message) {
        GTEST_SKIP() << "strace cannot trace a child here";
    }
    EXPECT_EQ(*message, "Could not remove the empty file " + f.level + ": Input/output error");
    EXPECT_EQ(describeFolder(f.dir.path()), Lines{"map0.z80: file 0644 me:mine \"\""});
}

// ---- Names at the system's limits -------------------------------------------------------------

// A level whose full name is 4,095 bytes, the most the system takes, saves as it loads: its
// folder's name is 4,086 bytes, so no temporary file's full name would fit.
TEST(FileSituation, ALevelAtTheLongestPathSavesAndLoads) {
    Folder f;
    std::string folder = f.dir.path().string();
    while (folder.size() < 4086) {
        const std::size_t left = 4086 - folder.size() - 1;
        folder += "/" + std::string(left > 200 ? std::min<std::size_t>(200, left - 2) : left, 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder.size();
    }
    const std::string level = folder + "/map0.z80";
    ASSERT_EQ(level.size(), 4095u);
    const TileMap grid = gridOf({{0, 7, 3}});
    TileMap loaded;
    const ErrorOr<void> saved = storage.SaveMap(level, grid);
    const ErrorOr<void> load = storage.LoadMap(level, loaded);
    EXPECT_EQ(saved ? "" : saved.error().message.substr(4000), ""); // the end names the reason
    EXPECT_EQ(load ? "" : load.error().message.substr(4000), "");
    EXPECT_EQ(loaded, grid);
}

// A level file bind-mounted over its name cannot be renamed over: it is written in place, and
// the file under the mount is not touched.
TEST(FileSituation, ABindMountedLevelIsWrittenInPlace) {
    Folder f;
    f.level = f.file("map0.z80");
    writeBytes(f.level, OldFile);
    writeBytes(f.file("mounted"), OldFile);
    const std::optional<std::string> message = test::inChild(
        [&] {
            return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(f.file("mounted").c_str(), f.level.c_str(), nullptr, MS_BIND, nullptr) ==
                       0;
        },
        [&] {
            const ErrorOr<void> status = storage.SaveMap(f.level, TileMap{});
            return status ? "saved" : status.error().message;
        });
    if (!message) {
        GTEST_SKIP() << "needs root and a mount namespace of its own";
    }
    EXPECT_EQ(*message, "saved");
    EXPECT_EQ(describeFolder(f.dir.path()),
              (Lines{"map0.z80: file 0644 me:mine \"" + OldFile + "\"", "mounted: file " + New}));
}

} // namespace
