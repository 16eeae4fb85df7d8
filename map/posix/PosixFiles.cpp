// The steps every part of the POSIX file layer takes: reading, writing, finding the folder and
// telling a level's file from what only looks like one.
#include "PosixFiles.h"

#include "SystemReason.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace morvane {

namespace posix {

SystemError lastError() {
    return reasonFor(errno);
}

bool sameFile(const FileStatus& a, const FileStatus& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void Descriptor::reset(int other) {
    if (fd >= 0) {
        ::close(fd);
    }
    fd = other;
}

int openPlace(const std::string& path, Place& place) {
    // The system reads a name only up to its first NUL byte, so a name holding one would reach
    // another file than the one named.
    if (path.find('\0') != std::string::npos) {
        return EINVAL;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
    // The folder keeps its slash only where it is the root.
    const std::string folder =
        cut == 0 ? std::string(".") : path.substr(0, std::max<std::size_t>(slash, 1));
    place.name = path.substr(cut);
    if (place.name.empty()) {
        place.name.push_back('.'); // a name ending in a slash is the folder itself
    }
    place.folder.reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return place.folder.valid() ? 0 : errno;
}

namespace {

// The kernel's own file systems: their files call themselves regular and empty and yet give
// bytes when read, and writing some of them sets what the system does.
bool isTheKernelsOwnType(unsigned long type) {
    switch (type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
        return true;
    default:
        return false;
    }
}

// A file system keeps its device number while it is mounted, so the last one looked at is known
// again without asking (a check of thousands of files in one folder asks once).
bool isTheKernelsOwn(int fd, dev_t device) {
    static std::atomic<dev_t> ordinary{0};
    if (device != 0 && ordinary.load(std::memory_order_relaxed) == device) {
        return false;
    }
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0) {
        return false;
    }
    if (isTheKernelsOwnType(static_cast<unsigned long>(system.f_type))) {
        return true;
    }
    ordinary.store(device, std::memory_order_relaxed);
    return false;
}

} // namespace

SystemError refuseWhatIsNoLevel(int fd, FileStatus& status) {
    if (::fstat(fd, &status) != 0) {
        return lastError();
    }
    if (S_ISDIR(status.st_mode)) {
        return reasonFor(EISDIR);
    }
    if (!S_ISREG(status.st_mode) || isTheKernelsOwn(fd, status.st_dev)) {
        return std::string(NotARegularFile);
    }
    return std::nullopt;
}

SystemError openFailure(int folder, const char* name, int errorNumber) {
    const Descriptor path(::openat(folder, name, O_PATH | O_CLOEXEC));
    FileStatus status{};
    if (path.valid()) {
        if (SystemError refused = refuseWhatIsNoLevel(path.get(), status)) {
            return refused;
        }
    }
    return reasonFor(errorNumber);
}

int renameNew(int folder, const char* from, const char* to) {
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // Where the file system cannot promise it, a name known to be free is the one taken.
    FileStatus status{};
    if (::fstatat(folder, to, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return EEXIST;
    }
    return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
}

void flushFolder(int folder) {
    const Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.valid()) {
        ::fsync(listing.get());
    }
}

} // namespace posix

SystemError FileSystem::writeSome(NativeFile file, std::string_view bytes,
                                  std::size_t& written) const {
    for (;;) {
        const ssize_t done = ::write(static_cast<int>(file), bytes.data(), bytes.size());
        if (done >= 0) {
            written = static_cast<std::size_t>(done);
            return std::nullopt;
        }
        if (errno != EINTR) {
            return posix::lastError();
        }
    }
}

SystemError FileSystem::readSome(NativeFile file, char* buffer, std::size_t capacity,
                                 std::size_t& got) const {
    for (;;) {
        const ssize_t done = ::read(static_cast<int>(file), buffer, capacity);
        if (done >= 0) {
            got = static_cast<std::size_t>(done);
            return std::nullopt;
        }
        if (errno != EINTR) {
            return posix::lastError();
        }
    }
}

} // namespace morvane
