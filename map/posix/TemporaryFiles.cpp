// The hidden files a save writes before they take the level's place, and the clean-up of those
// a killed save left.
#include "MapCodec.h"
#include "PosixFiles.h"
#include "SystemReason.h"
#include "TemporaryName.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>

namespace morvane::posix {

namespace {

// A save writes nothing but a level's line, so what it left holds at most that line.
constexpr std::size_t MostLeftBytes = MaxLineLength + 2;

// A temporary file stays locked by its writer for as long as it has a name, so one that can be
// locked was left by a writer that is gone. It is looked at before it is opened, so that no FIFO
// or device is ever opened, and read before it is removed.
void removeIfAbandoned(int folder, const char* name) {
    FileStatus named{};
    if (!lookAt(folder, name, named) || !S_ISREG(named.st_mode) ||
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
        lookAt(folder, name, named) && sameFile(opened, named)) {
        ::unlinkat(folder, name, 0);
    }
}

// Where the system has no unnamed files, a named one, locked before anything is written.
ErrorOr<std::string> createNamed(const Place& place, mode_t mode, Descriptor& file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(place.name);
        file.reset(::openat(place.folder.get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid() && errno != EEXIST) {
            return lastError();
        }
        // Another save's clean-up may have taken it for abandoned before it was locked.
        FileStatus opened{};
        FileStatus named{};
        if (file.valid() && ::flock(file.get(), LOCK_EX) == 0 &&
            ::fstat(file.get(), &opened) == 0 && lookAt(place.folder.get(), name.c_str(), named) &&
            sameFile(opened, named)) {
            return name;
        }
    }
    return errorFor(EEXIST);
}

} // namespace

std::string temporaryName(const std::string& levelName) {
    return morvane::temporaryName(temporaryPrefix(std::string_view(levelName)),
                                  static_cast<unsigned long>(::getpid()));
}

void removeAbandonedTemporaries(const Place& place) {
    Descriptor listing(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* const folder = listing.valid() ? ::fdopendir(listing.get()) : nullptr;
    if (folder == nullptr) {
        return;
    }
    listing.release(); // closed with the listing
    const std::string prefix = temporaryPrefix(std::string_view(place.name));
    while (const dirent* entry = ::readdir(folder)) {
        if (isTemporaryName(entry->d_name, prefix)) {
            removeIfAbandoned(::dirfd(folder), entry->d_name);
        }
    }
    ::closedir(folder);
}

ErrorOr<std::string> writeTemporary(const Place& place, bool unnamed, mode_t mode,
                                    const std::function<ErrorOr<void>(int)>& fill) {
    const int folder = place.folder.get();
    Descriptor file(unnamed ? ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode) : -1);
    // A file system without unnamed files says so in one of three ways.
    unnamed =
        file.valid() || (unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL);
    if (unnamed && !file.valid()) {
        return lastError();
    }
    const ErrorOr<std::string> named = unnamed ? std::string() : createNamed(place, mode, file);
    if (!named) {
        return named.error();
    }
    ::flock(file.get(), LOCK_EX);
    if (const ErrorOr<void> filled = fill(file.get()); !filled) {
        if (!unnamed) {
            ::unlinkat(folder, named->c_str(), 0);
        }
        return Error{filled.error().message}; // only the folder's refusal carries its number
    }
    if (!unnamed) {
        return named;
    }
    // Through /proc, since linking by the descriptor itself needs a privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = temporaryName(place.name);
        if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return temporary;
        }
        if (errno == ENOENT) { // no /proc: again, with a name from the start
            return writeTemporary(place, false, mode, fill);
        }
        if (errno != EEXIST) {
            return Error{reasonFor(errno)};
        }
    }
    return errorFor(EEXIST);
}

} // namespace morvane::posix
