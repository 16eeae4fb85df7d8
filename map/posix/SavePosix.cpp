// Saving a level: a complete new file takes the old one's place in one step, carrying all the
// old one has. Where it could not be the same file in all but content (another owner, hard
// links, a link to it, attributes or flags this caller may not set, a name that cannot be
// renamed over), the old file is written over in place, its overwritten bytes kept until the
// new ones are complete.
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane {

namespace {

using namespace posix;

// Whether the folder or the name, not the file, kept the new file from taking its place.
bool replacingIsRefused(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS ||
           errorNumber == EBUSY || errorNumber == EXDEV;
}

class Save {
public:
    Save(const FileSystem& files, const Place& place, std::string_view contents)
        : files(files), place(place), contents(contents) {}

    // A name with no file yet. `appeared` when another program made one meanwhile.
    SystemError saveNew(bool& appeared) {
        Descriptor file;
        std::string temporary;
        if (SystemError failure = create(file, temporary, 0666)) {
            return failure;
        }
        if (SystemError failure = fill(file.get())) {
            removeTemporary(temporary);
            return failure;
        }
        int failed = 0;
        if (temporary.empty()) {
            failed = linkUnnamed(file.get(), place, place.name);
            if (failed == ENOENT) {
                unnamed = false; // no way to link it (no /proc): start again with a name
                return saveNew(appeared);
            }
        } else {
            failed = renameNew(place.folder.get(), temporary.c_str(), place.name.c_str());
            if (failed != 0) {
                removeTemporary(temporary);
            }
        }
        appeared = failed == EEXIST;
        if (failed != 0) {
            return reasonFor(failed);
        }
        flushFolder(place.folder.get());
        return std::nullopt;
    }

    // Sets `impossible` where only a write in place keeps what the old file is.
    SystemError replace(int old, const FileStatus& status, bool& impossible) {
        Descriptor file;
        std::string temporary;
        if (SystemError failure = create(file, temporary, 0600)) {
            impossible = replacingIsRefused(failedWith);
            return failure;
        }
        if (!carryAttributes(old, status, file.get())) {
            impossible = true;
            removeTemporary(temporary);
            return std::nullopt;
        }
        SystemError failure = fill(file.get());
        if (!failure && temporary.empty()) {
            failure = name(file.get(), temporary);
            if (!failure && temporary.empty()) {
                unnamed = false;
                return replace(old, status, impossible);
            }
        }
        if (!failure) {
            failure = takePlace(temporary, status, impossible);
        }
        removeTemporary(temporary);
        return failure;
    }

    // The overwritten bytes are kept, never more than the new content, so that a failing write
    // puts the file back exactly as it was whatever its size.
    SystemError writeInPlace(int old, bool readable, const FileStatus& status) {
        if (!readable) {
            return reasonFor(EACCES);
        }
        ::flock(old, LOCK_EX | LOCK_NB);
        std::string kept(contents.size(), '\0');
        const ssize_t got = ::pread(old, kept.data(), kept.size(), 0);
        if (got < 0) {
            return lastError();
        }
        kept.resize(static_cast<std::size_t>(got));
        if (SystemError failure = overwrite(old, contents, contents.size())) {
            overwrite(old, kept, static_cast<std::size_t>(status.st_size));
            return failure;
        }
        return std::nullopt;
    }

private:
    SystemError create(Descriptor& file, std::string& temporary, mode_t mode) {
        return createTemporary(place, unnamed, mode, file, temporary, failedWith);
    }

    SystemError fill(int fd) const {
        if (SystemError failure = files.writeAll(fd, contents)) {
            return failure;
        }
        return ::fsync(fd) == 0 ? std::nullopt : lastError();
    }

    // A hidden name for the complete unnamed file, to rename it over the old one: a link cannot
    // replace a name that exists. Empty where the system cannot link it.
    SystemError name(int fd, std::string& temporary) const {
        const std::string prefix = temporaryPrefixFor(place.name);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string next = temporaryName(prefix);
            const int failed = linkUnnamed(fd, place, next);
            if (failed == 0) {
                temporary = next;
                return std::nullopt;
            }
            if (failed == ENOENT) {
                return std::nullopt;
            }
            if (failed != EEXIST) {
                return reasonFor(failed);
            }
        }
        return reasonFor(EEXIST);
    }

    // The new file and the name trade places, so that whatever took the name during the save is
    // seen, and put back if it is not the old file or another regular one.
    SystemError takePlace(std::string& temporary, const FileStatus& old, bool& impossible) {
        const int folder = place.folder.get();
        const char* const level = place.name.c_str();
        if (::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE) == 0) {
            FileStatus found{};
            if (::fstatat(folder, temporary.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
                !sameFile(found, old) && !S_ISREG(found.st_mode)) {
                ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE);
                return std::string(NotARegularFile);
            }
            flushFolder(folder);
            return std::nullopt;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            impossible = replacingIsRefused(errno);
            return impossible ? std::nullopt : lastError();
        }
        FileStatus found{};
        if (::fstatat(folder, level, &found, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(found, old)) {
            return std::string(NotARegularFile);
        }
        if (::renameat(folder, temporary.c_str(), folder, level) != 0) {
            impossible = replacingIsRefused(errno);
            return impossible ? std::nullopt : lastError();
        }
        temporary.clear();
        flushFolder(folder);
        return std::nullopt;
    }

    void removeTemporary(const std::string& temporary) const {
        if (!temporary.empty()) {
            ::unlinkat(place.folder.get(), temporary.c_str(), 0);
        }
    }

    // The content first and the cut after, so the file is never left empty.
    SystemError overwrite(int fd, std::string_view bytes, std::size_t size) const {
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            return lastError();
        }
        if (SystemError failure = files.writeAll(fd, bytes)) {
            return failure;
        }
        if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0) {
            return lastError();
        }
        return std::nullopt;
    }

    const FileSystem& files;
    const Place& place;
    const std::string_view contents;
    bool unnamed = files.mayUseUnnamedFiles();
    int failedWith = 0;
};

// The existing file the name leads to, opened by the kernel's rules for links and sticky
// folders, for reading too where the caller may (to keep its bytes for a write in place).
SystemError openOld(const Place& place, Descriptor& old, bool& readable, FileStatus& status) {
    const int folder = place.folder.get();
    const char* const name = place.name.c_str();
    const int flags = O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    old.reset(::openat(folder, name, O_RDWR | flags, 0666));
    readable = old.valid();
    if (!old.valid() && errno == EACCES) {
        old.reset(::openat(folder, name, O_WRONLY | flags, 0666));
    }
    if (!old.valid()) {
        return openFailure(folder, name, errno);
    }
    return refuseWhatIsNoLevel(old.get(), status);
}

} // namespace

SystemError FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    Place place;
    if (const int failed = openPlace(path, place)) {
        return reasonFor(failed);
    }
    Save save(*this, place, contents);
    SystemError failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileStatus named{};
        if (::fstatat(place.folder.get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return lastError();
            }
            removeAbandonedTemporaries(place);
            bool appeared = false;
            failure = save.saveNew(appeared);
            if (!appeared) {
                return failure;
            }
            continue; // another program saved it meanwhile: this save replaces that one
        }
        Descriptor old;
        bool readable = false;
        FileStatus status{};
        if (SystemError refused = openOld(place, old, readable, status)) {
            return refused;
        }
        removeAbandonedTemporaries(place);
        // Through a link the file is written where it is; the link stays a link.
        if (sameFile(named, status) && status.st_nlink == 1) {
            bool impossible = false;
            failure = save.replace(old.get(), status, impossible);
            if (!impossible) {
                return failure;
            }
        }
        return save.writeInPlace(old.get(), readable, status);
    }
    return failure;
}

} // namespace morvane
