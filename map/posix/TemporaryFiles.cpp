// The hidden files a save writes before they take the level's place, and the clean-up of those
// a killed save left: only files of their exact name that hold no more than a level's line.
#include "MapCodec.h"
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane::posix {

namespace {

// Short whatever the level's name; the hash of the name lets the next save of the same level
// find what a killed one left. After it come the writer's process and a count: "4000001-0".
std::string temporaryPrefix(const std::string& name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, ".morvane-%08x-", static_cast<unsigned>(hash));
    return prefix;
}

bool isTemporaryNumber(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && dash != 0 && dash + 1 < rest.size() &&
           rest.find_first_not_of("0123456789-") == std::string_view::npos &&
           rest.find('-', dash + 1) == std::string_view::npos;
}

// A save writes nothing but a level's line, so what it left holds at most that line.
constexpr std::size_t MostLeftBytes = MaxLineLength + 2;

// A temporary file stays locked by its writer for as long as it has a name, so one that can be
// locked was left by a writer that is gone. It is looked at before it is opened, so that no FIFO
// or device is ever opened, and read before it is removed.
void removeIfAbandoned(int folder, const char* name) {
    FileStatus named{};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_size > static_cast<off_t>(MostLeftBytes)) {
        return;
    }
    const Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    FileStatus opened{};
    char bytes[MostLeftBytes + 1];
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !sameFile(opened, named) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    const ssize_t got = ::pread(file.get(), bytes, sizeof bytes, 0);
    if (got >= 0 && static_cast<std::size_t>(got) <= MostLeftBytes &&
        std::string_view(bytes, static_cast<std::size_t>(got))
                .find_first_not_of(",$0123456789ABCDEFabcdef\r\n") == std::string_view::npos &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)) {
        ::unlinkat(folder, name, 0);
    }
}

// Where the system has no unnamed files, a named one, locked before anything is written.
int createNamed(const Place& place, mode_t mode, Descriptor& file, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(place.name);
        file.reset(::openat(place.folder.get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid() && errno != EEXIST) {
            name.clear();
            return errno;
        }
        // Another save's clean-up may have taken it for abandoned before it was locked.
        FileStatus opened{};
        FileStatus named{};
        if (file.valid() && ::flock(file.get(), LOCK_EX) == 0 &&
            ::fstat(file.get(), &opened) == 0 &&
            ::fstatat(place.folder.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named)) {
            return 0;
        }
    }
    name.clear();
    return EEXIST;
}

} // namespace

std::string temporaryName(const std::string& name) {
    static unsigned counter = 0;
    return temporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

void removeAbandonedTemporaries(const Place& place) {
    Descriptor listing(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* const folder = listing.valid() ? ::fdopendir(listing.get()) : nullptr;
    if (folder == nullptr) {
        return;
    }
    listing.release(); // closed with the listing
    const std::string prefix = temporaryPrefix(place.name);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.starts_with(prefix) && isTemporaryNumber(name.substr(prefix.size()))) {
            removeIfAbandoned(::dirfd(folder), entry->d_name);
        }
    }
    ::closedir(folder);
}

SystemError writeTemporary(const Place& place, bool& unnamed, mode_t mode,
                           const std::function<SystemError(int)>& fill, std::string& temporary,
                           int& failedWith) {
    Descriptor file;
    temporary.clear();
    failedWith = 0;
    if (unnamed) {
        file.reset(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        unnamed = file.valid() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL);
    }
    failedWith = unnamed ? (file.valid() ? 0 : errno) : createNamed(place, mode, file, temporary);
    if (failedWith != 0) {
        return reasonFor(failedWith);
    }
    ::flock(file.get(), LOCK_EX);
    SystemError failure = fill(file.get());
    if (failure || !unnamed) {
        if (failure && !temporary.empty()) {
            ::unlinkat(place.folder.get(), temporary.c_str(), 0);
            temporary.clear();
        }
        return failure;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(place.name);
        // Through /proc, since linking by the descriptor itself needs a privilege.
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        const int failed =
            ::linkat(AT_FDCWD, self.c_str(), place.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW)
                ? errno
                : 0;
        if (failed == 0) {
            temporary = name;
            return std::nullopt;
        }
        if (failed == ENOENT) {
            unnamed = false; // no way to link it (no /proc): again, with a name from the start
            return writeTemporary(place, unnamed, mode, fill, temporary, failedWith);
        }
        if (failed != EEXIST) {
            return reasonFor(failed);
        }
    }
    return reasonFor(EEXIST);
}

} // namespace morvane::posix
