// The hidden files a save writes before the level takes their place, and the clean-up of those a
// killed save left: only files of their exact name that hold no more than a level's line.
#include "LeftoverFile.h"
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane::posix {

namespace {

// Short whatever the level's name; the hash of the name lets the next save of the same level
// find what a killed one left.
constexpr std::string_view TemporaryPrefix = ".morvane-";

// After the prefix: the writer's process and a count, "4000001-0".
bool isTemporaryNumber(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

// A leftover stays locked by its writer for as long as it has a name, so one that can be locked
// was left by a writer that is gone. It is looked at before it is opened, so no FIFO or device
// is ever opened, and read before it is removed.
void removeIfAbandoned(int folder, const char* name) {
    FileStatus named{};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_size > static_cast<off_t>(MostLeftoverBytes)) {
        return;
    }
    const Descriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    FileStatus opened{};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !sameFile(opened, named) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    char bytes[MostLeftoverBytes + 1];
    const ssize_t got = ::pread(file.get(), bytes, sizeof bytes, 0);
    if (got < 0 || !mayBeALeftSave(std::string_view(bytes, static_cast<std::size_t>(got)))) {
        return;
    }
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)) {
        ::unlinkat(folder, name, 0);
    }
}

} // namespace

std::string temporaryPrefixFor(const std::string& name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static const char* const digits = "0123456789abcdef";
    std::string prefix(TemporaryPrefix);
    for (int shift = 28; shift >= 0; shift -= 4) {
        prefix += digits[(hash >> shift) & 0xf];
    }
    return prefix + "-";
}

std::string temporaryName(const std::string& prefix) {
    static unsigned counter = 0;
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

void removeAbandonedTemporaries(const Place& place) {
    const int listing = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = listing < 0 ? nullptr : ::fdopendir(listing);
    if (folder == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    const std::string prefix = temporaryPrefixFor(place.name);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.starts_with(prefix) && isTemporaryNumber(name.substr(prefix.size()))) {
            removeIfAbandoned(::dirfd(folder), entry->d_name);
        }
    }
    ::closedir(folder);
}

SystemError createTemporary(const Place& place, bool unnamed, mode_t mode, Descriptor& file,
                            std::string& name, int& failedWith) {
    name.clear();
    if (unnamed) {
        file.reset(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (file.valid()) {
            ::flock(file.get(), LOCK_EX);
            return std::nullopt;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            failedWith = errno;
            return reasonFor(failedWith);
        }
    }
    const std::string prefix = temporaryPrefixFor(place.name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(prefix);
        file.reset(::openat(place.folder.get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid() && errno == EEXIST) {
            continue;
        }
        if (!file.valid()) {
            name.clear();
            failedWith = errno;
            return reasonFor(failedWith);
        }
        ::flock(file.get(), LOCK_EX);
        // Another save may have taken it for abandoned before it was locked.
        FileStatus opened{};
        FileStatus named{};
        if (::fstat(file.get(), &opened) == 0 &&
            ::fstatat(place.folder.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named)) {
            return std::nullopt;
        }
    }
    name.clear();
    failedWith = EEXIST;
    return reasonFor(EEXIST);
}

int linkUnnamed(int fd, const Place& place, const std::string& name) {
    if (::linkat(fd, "", place.folder.get(), name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // Linking by descriptor needs a privilege; linking through /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), place.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) ==
                   0
               ? 0
               : errno;
}

} // namespace morvane::posix
