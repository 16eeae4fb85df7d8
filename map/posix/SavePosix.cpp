// Saving a level: a complete new file takes the old one's place in one step, carrying all the
// old one has. Where it could not be the same file in all but content (another owner, hard
// links, a link to it, attributes or flags this caller may not set, a name that cannot be
// renamed over), the old file is written over in place, its overwritten bytes kept until the
// new ones are complete.
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <fcntl.h>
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
        : files(files), place(place), folder(place.folder.get()), contents(contents) {}

    SystemError run() {
        SystemError failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            FileStatus named{};
            if (::fstatat(folder, place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) {
                    return lastError();
                }
                bool appeared = false;
                if (!(failure = saveNew(appeared)) || !appeared) {
                    return failure;
                }
                continue; // another program saved it meanwhile: this save replaces that one
            }
            Descriptor old;
            bool readable = false;
            FileStatus status{};
            if (SystemError refused = openOld(old, readable, status)) {
                return refused;
            }
            removeAbandonedTemporaries(place);
            // Through a link the file is written where it is; the link stays a link.
            bool impossible = !sameFile(named, status) || status.st_nlink != 1;
            if (!impossible && (failure = replace(old.get(), status, impossible), !impossible)) {
                return failure;
            }
            return writeInPlace(old.get(), readable, status);
        }
        return failure;
    }

private:
    // `appeared` when another program made the name meanwhile.
    SystemError saveNew(bool& appeared) {
        removeAbandonedTemporaries(place);
        std::string temporary;
        if (SystemError failure = writeTemporary(
                place, unnamed, 0666, [&](int fd) { return fill(fd); }, temporary, failedWith)) {
            return failure;
        }
        const int failed = renameNew(folder, temporary.c_str(), place.name.c_str());
        appeared = failed == EEXIST;
        return placed(failed, temporary);
    }

    // Sets `impossible` where only a write in place keeps what the old file is.
    SystemError replace(int old, const FileStatus& status, bool& impossible) {
        std::string temporary;
        const auto carried = [&](int fd) {
            impossible = !carryAttributes(old, status, fd);
            return impossible ? reasonFor(EPERM) : fill(fd);
        };
        if (SystemError failure =
                writeTemporary(place, unnamed, 0600, carried, temporary, failedWith)) {
            impossible = impossible || replacingIsRefused(failedWith);
            return failure;
        }
        // The new file and the name trade places, so that whatever took the name during the
        // save is seen, and put back if it is neither the old file nor another regular one.
        const char* const level = place.name.c_str();
        FileStatus found{};
        int failed =
            ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE) ? errno : 0;
        if (failed == 0 && ::fstatat(folder, temporary.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            !sameFile(found, status) && !S_ISREG(found.st_mode)) {
            ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE);
            failed = -1;
        } else if (failed == EINVAL || failed == ENOSYS) { // no exchange: looked at, then renamed
            const bool same = ::fstatat(folder, level, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
                              sameFile(found, status);
            failed = !same ? -1 : ::renameat(folder, temporary.c_str(), folder, level) ? errno : 0;
            temporary = failed == 0 ? std::string() : temporary;
        }
        impossible = replacingIsRefused(failed);
        const SystemError result = placed(impossible ? 0 : failed, temporary);
        return failed == -1 ? std::string(NotARegularFile) : result;
    }

    // The temporary name goes whatever happened; the folder is flushed after a success.
    SystemError placed(int failed, const std::string& temporary) const {
        if (!temporary.empty()) {
            ::unlinkat(folder, temporary.c_str(), 0);
        }
        if (failed == 0) {
            flushFolder(folder);
        }
        return failed == 0 ? SystemError() : reasonFor(failed);
    }

    SystemError fill(int fd) const {
        if (SystemError failure = files.writeAll(fd, contents)) {
            return failure;
        }
        return ::fsync(fd) == 0 ? std::nullopt : lastError();
    }

    // The existing file the name leads to, opened by the kernel's rules for links and sticky
    // folders, for reading too where the caller may (to keep its bytes for a write in place).
    SystemError openOld(Descriptor& old, bool& readable, FileStatus& status) const {
        const int flags = O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        old.reset(::openat(folder, place.name.c_str(), O_RDWR | flags, 0666));
        readable = old.valid();
        if (!old.valid() && errno == EACCES) {
            old.reset(::openat(folder, place.name.c_str(), O_WRONLY | flags, 0666));
        }
        return old.valid() ? refuseWhatIsNoLevel(old.get(), status)
                           : openFailure(folder, place.name.c_str(), errno);
    }

    // Only the overwritten bytes are kept, never more than the new content, so that a failing
    // write puts the file back exactly as it was whatever its size.
    SystemError writeInPlace(int old, bool readable, const FileStatus& status) const {
        if (!readable) {
            return reasonFor(EACCES);
        }
        std::string kept(contents.size(), '\0');
        const ssize_t got = ::pread(old, kept.data(), kept.size(), 0);
        if (got < 0) {
            return lastError();
        }
        kept.resize(static_cast<std::size_t>(got));
        SystemError failure = overwrite(old, contents, contents.size());
        if (failure) {
            overwrite(old, kept, static_cast<std::size_t>(status.st_size));
        }
        return failure;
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
    const int folder;
    const std::string_view contents;
    bool unnamed = files.mayUseUnnamedFiles();
    int failedWith = 0;
};

} // namespace

SystemError FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    Place place;
    if (const int failed = openPlace(path, place)) {
        return reasonFor(failed);
    }
    return Save(*this, place, contents).run();
}

} // namespace morvane
