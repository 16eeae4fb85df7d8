// Everything the old file has besides its content, given to the new file exactly.
#include "PosixFiles.h"

#include <algorithm>
#include <linux/fs.h>
#include <linux/limits.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace morvane::posix {

namespace {

// The system keeps lists and values within these limits.
std::vector<std::string> attributeNames(int fd) {
    std::string list(XATTR_LIST_MAX, '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    std::vector<std::string> names;
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);
         at += names.back().size() + 1) {
        names.emplace_back(list.data() + at);
    }
    return names;
}

// Empty when the file has no such attribute or it cannot be read.
std::optional<std::string> attributeValue(int fd, const std::string& name) {
    std::string value(XATTR_SIZE_MAX, '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    return got < 0 ? std::nullopt : std::optional(value.substr(0, static_cast<std::size_t>(got)));
}

// The old file's attributes, the POSIX ACL among them; and none it lacks, such as an ACL the
// folder's default ACL gave the new file. The system's own labels (security.*) that the new
// file got from its folder are its own business.
bool carryExtendedAttributes(int from, int to) {
    const std::vector<std::string> names = attributeNames(from);
    for (const std::string& name : names) {
        const std::optional<std::string> value = attributeValue(from, name);
        if (!value || (attributeValue(to, name) != value &&
                       ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0)) {
            return false;
        }
    }
    for (const std::string& name : attributeNames(to)) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            !name.starts_with("security.") && ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

// The flags chattr sets (+d, +A, +S...), where the file system has them.
bool carryFlags(int from, int to) {
    int old = 0;
    int made = 0;
    if (::ioctl(from, FS_IOC_GETFLAGS, &old) != 0) {
        return true;
    }
    if (::ioctl(to, FS_IOC_GETFLAGS, &made) != 0) {
        return (old & FS_FL_USER_MODIFIABLE) == 0;
    }
    int wanted = (made & ~FS_FL_USER_MODIFIABLE) | (old & FS_FL_USER_MODIFIABLE);
    return wanted == made || ::ioctl(to, FS_IOC_SETFLAGS, &wanted) == 0;
}

} // namespace

// Each step only where something would change: a file system that cannot set a mode (FAT
// through FUSE) still takes a file whose mode is already the old one's.
bool carryAttributes(int from, const FileStatus& old, int to) {
    FileStatus made{};
    if (::fstat(to, &made) != 0) {
        return false;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (!carryExtendedAttributes(from, to) || !carryFlags(from, to) || ::fstat(to, &made) != 0) {
        return false;
    }
    return (made.st_mode & 07777) == (old.st_mode & 07777) ||
           ::fchmod(to, old.st_mode & 07777) == 0;
}

} // namespace morvane::posix
