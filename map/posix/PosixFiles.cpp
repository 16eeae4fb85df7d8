// The steps every part of the POSIX file layer takes: reading, writing, finding the folder and
// telling a level's file from what only looks like one.
#include "PosixFiles.h"

#include "SystemReason.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// The kernel's own file systems: their files call themselves regular and yet give what the
// system makes up when read, and writing some of them sets what the system does.
constexpr unsigned long KernelsOwn[] = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,        DEBUGFS_MAGIC,       TRACEFS_MAGIC,  SECURITYFS_MAGIC,
    SELINUX_MAGIC,    SMACK_MAGIC,        BPF_FS_MAGIC,        PSTOREFS_MAGIC, EFIVARFS_MAGIC,
    BINFMTFS_MAGIC,   CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    0x62656570, // configfs
    0x65735543, // fusectl
};

// A file system keeps its device number while it is mounted, so the last one looked at is known
// again without asking: a check of thousands of files in one folder asks once.
bool isTheKernelsOwn(int fd, dev_t device) {
    static std::atomic<dev_t> ordinary{0};
    struct statfs system {};
    if (device == ordinary.load(std::memory_order_relaxed) || ::fstatfs(fd, &system) != 0) {
        return false;
    }
    const auto type = static_cast<unsigned long>(system.f_type);
    if (std::find(std::begin(KernelsOwn), std::end(KernelsOwn), type) != std::end(KernelsOwn)) {
        return true;
    }
    ordinary.store(device, std::memory_order_relaxed);
    return false;
}

// A call repeated while a signal interrupts it.
template <typename Call> SystemError uninterrupted(Call call, std::size_t& done) {
    ssize_t result;
    while ((result = call()) < 0 && errno == EINTR) {
    }
    done = result < 0 ? 0 : static_cast<std::size_t>(result);
    return result < 0 ? lastError() : std::nullopt;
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
    SystemError refused = path.valid() ? refuseWhatIsNoLevel(path.get(), status) : std::nullopt;
    return refused ? refused : reasonFor(errorNumber);
}

int renameNew(int folder, const char* from, const char* to) {
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // Where the file system cannot promise it, a name just seen free is the one taken.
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
    return posix::uninterrupted(
        [&] { return ::write(static_cast<int>(file), bytes.data(), bytes.size()); }, written);
}

SystemError FileSystem::readSome(NativeFile file, char* buffer, std::size_t capacity,
                                 std::size_t& got) const {
    return posix::uninterrupted([&] { return ::read(static_cast<int>(file), buffer, capacity); },
                                got);
}

} // namespace morvane
