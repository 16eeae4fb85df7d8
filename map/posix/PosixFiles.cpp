// The steps every part of the POSIX file layer takes.
#include "PosixFiles.h"

#include "SystemReason.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <locale.h>
#include <sys/vfs.h>

namespace morvane {

namespace posix {

Error lastError() {
    return errorFor(errno);
}

ErrorOr<void> checked(int result) {
    return result == 0 ? ErrorOr<void>() : lastError();
}

bool sameFile(const FileStatus& a, const FileStatus& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool lookAt(int folder, const char* name, FileStatus& status) {
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

ErrorOr<Place> openPlace(const std::string& path) {
    if (holdsNul(path)) {
        return errorFor(EINVAL);
    }
    const std::size_t cut = path.find_last_of('/') + 1; // 0 where there is no folder
    // "/x" is in "/", and "x/" is the folder itself.
    const std::string folder =
        cut == 0 ? std::string(".") : path.substr(0, std::max<std::size_t>(cut - 1, 1));
    Place place{Descriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                cut == path.size() ? std::string(".") : path.substr(cut)};
    if (!place.folder.valid()) {
        return lastError();
    }
    return place;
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
    if (std::ranges::count(KernelsOwn, static_cast<unsigned long>(system.f_type)) != 0) {
        return true;
    }
    ordinary.store(device, std::memory_order_relaxed);
    return false;
}

template <typename Call> ErrorOr<std::size_t> uninterrupted(Call call) {
    ssize_t result;
    while ((result = call()) < 0 && errno == EINTR) {
    }
    return result < 0 ? ErrorOr<std::size_t>(lastError()) : static_cast<std::size_t>(result);
}

} // namespace

ErrorOr<FileStatus> levelStatus(int fd) {
    FileStatus status{};
    if (::fstat(fd, &status) != 0) {
        return lastError();
    }
    if (S_ISDIR(status.st_mode)) {
        return errorFor(EISDIR);
    }
    if (!S_ISREG(status.st_mode) || isTheKernelsOwn(fd, status.st_dev)) {
        return Error{std::string(NotARegularFile)};
    }
    return status;
}

ErrorOr<FileStatus> openLevel(Descriptor& file, int folder, const char* name, int flags) {
    file.reset(::openat(folder, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (file.valid()) {
        return levelStatus(file.get());
    }
    const int why = errno;
    const Descriptor path(why == ENOENT ? -1 : ::openat(folder, name, O_PATH | O_CLOEXEC));
    const ErrorOr<FileStatus> refused = path.valid() ? levelStatus(path.get()) : FileStatus{};
    return refused ? errorFor(why) : refused.error();
}

ErrorOr<void> renameNew(int folder, const char* from, const char* to) {
    const ErrorOr<void> renamed = checked(::renameat2(folder, from, folder, to, RENAME_NOREPLACE));
    if (renamed || (renamed.error().number != EINVAL && renamed.error().number != ENOSYS)) {
        return renamed;
    }
    // Where the file system cannot promise it, a name just seen free is the one taken.
    FileStatus status{};
    return lookAt(folder, to, status) ? errorFor(EEXIST)
                                      : checked(::renameat(folder, from, folder, to));
}

} // namespace posix

// The C library's text in the user's language, asked for in a copy of the locale whose encoding
// is UTF-8, so that the library itself converts it.
std::string reasonFor(int errorNumber) {
    const locale_t copy = ::duplocale(LC_GLOBAL_LOCALE);
    const locale_t utf8 = copy == nullptr ? nullptr : ::newlocale(LC_CTYPE_MASK, "C.UTF-8", copy);
    if (utf8 == nullptr) {
        if (copy != nullptr) {
            ::freelocale(copy);
        }
        return std::strerror(errorNumber);
    }
    std::string reason = ::strerror_l(errorNumber, utf8);
    ::freelocale(utf8);
    return reason;
}

ErrorOr<std::size_t> FileSystem::writeSome(NativeFile file, std::string_view bytes) const {
    return posix::uninterrupted(
        [&] { return ::write(static_cast<int>(file), bytes.data(), bytes.size()); });
}

ErrorOr<std::size_t> FileSystem::readSome(NativeFile file, char* buffer,
                                          std::size_t capacity) const {
    return posix::uninterrupted([&] { return ::read(static_cast<int>(file), buffer, capacity); });
}

ErrorOr<std::uint64_t> FileSystem::sizeOf(NativeFile file) const {
    posix::FileStatus status{};
    const bool known = ::fstat(static_cast<int>(file), &status) == 0;
    return known ? ErrorOr<std::uint64_t>(status.st_size) : posix::lastError();
}

ErrorOr<void> FileSystem::rewind(NativeFile file) const {
    return ::lseek(static_cast<int>(file), 0, SEEK_SET) == 0 ? ErrorOr<void>() : posix::lastError();
}

ErrorOr<void> FileSystem::cutAndFlush(NativeFile file, std::uint64_t size) const {
    const int fd = static_cast<int>(file);
    const ErrorOr<void> cut = posix::checked(::ftruncate(fd, static_cast<off_t>(size)));
    return cut ? posix::checked(::fsync(fd)) : cut;
}

} // namespace morvane
