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

    ErrorOr<void> run() {
        ErrorOr<void> failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            FileStatus named{};
            if (!lookAt(folder, place.name.c_str(), named)) {
                if (errno != ENOENT) {
                    return lastError();
                }
                bool appeared = false;
                if ((failure = saveNew(appeared)) || !appeared) {
                    return failure;
                }
                continue; // another program saved it meanwhile: this save replaces that one
            }
            Descriptor old;
            bool readable = false;
            const ErrorOr<FileStatus> status = openOld(old, readable);
            if (!status) {
                return status.error();
            }
            removeAbandonedTemporaries(place);
            // Through a link the file is written where it is; the link stays a link.
            bool impossible = !sameFile(named, *status) || status->st_nlink != 1;
            if (!impossible && (failure = replace(old.get(), *status, impossible), !impossible)) {
                return failure;
            }
            return readable ? files.writeInPlace(old.get(), contents) : errorFor(EACCES);
        }
        return failure;
    }

private:
    // `appeared` when another program made the name meanwhile.
    ErrorOr<void> saveNew(bool& appeared) {
        removeAbandonedTemporaries(place);
        const ErrorOr<std::string> temporary =
            writeTemporary(place, unnamed, 0666, [&](int fd) { return fill(fd); });
        if (!temporary) {
            return temporary.error();
        }
        const int failed = renameNew(folder, temporary->c_str(), place.name.c_str());
        appeared = failed == EEXIST;
        return placed(failed, *temporary);
    }

    // Sets `impossible` where only a write in place keeps what the old file is.
    ErrorOr<void> replace(int old, const FileStatus& status, bool& impossible) {
        const auto carried = [&](int fd) {
            impossible = !carryAttributes(old, status, fd);
            return impossible ? errorFor(EPERM) : fill(fd);
        };
        const ErrorOr<std::string> written = writeTemporary(place, unnamed, 0600, carried);
        if (!written) {
            impossible = impossible || replacingIsRefused(written.error().number);
            return written.error();
        }
        std::string temporary = *written;
        // The new file and the name trade places, so that whatever took the name during the
        // save is seen, and put back if it is neither the old file nor another regular one.
        const char* const level = place.name.c_str();
        FileStatus found{};
        int failed =
            ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE) ? errno : 0;
        if (failed == 0 && lookAt(folder, temporary.c_str(), found) && !sameFile(found, status) &&
            !S_ISREG(found.st_mode)) {
            ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE);
            failed = -1;
        } else if (failed == EINVAL || failed == ENOSYS) { // no exchange: looked at, then renamed
            const bool same = lookAt(folder, level, found) && sameFile(found, status);
            failed = !same ? -1 : ::renameat(folder, temporary.c_str(), folder, level) ? errno : 0;
            temporary = failed == 0 ? std::string() : temporary;
        }
        impossible = replacingIsRefused(failed);
        const ErrorOr<void> result = placed(impossible ? 0 : failed, temporary);
        return failed == -1 ? Error{std::string(NotARegularFile)} : result;
    }

    // The temporary name goes whatever happened; the folder is flushed after a success.
    ErrorOr<void> placed(int failed, const std::string& temporary) const {
        if (!temporary.empty()) {
            ::unlinkat(folder, temporary.c_str(), 0);
        }
        if (failed != 0) {
            return errorFor(failed);
        }
        flushFolder(folder);
        return {};
    }

    ErrorOr<void> fill(int fd) const {
        if (const ErrorOr<void> written = files.writeAll(fd, contents); !written) {
            return written;
        }
        return ::fsync(fd) == 0 ? ErrorOr<void>() : lastError();
    }

    // The existing file the name leads to, opened by the kernel's rules for links and sticky
    // folders, for reading too where the caller may (to keep its bytes for a write in place).
    ErrorOr<FileStatus> openOld(Descriptor& old, bool& readable) const {
        const int flags = O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        old.reset(::openat(folder, place.name.c_str(), O_RDWR | flags, 0666));
        readable = old.valid();
        if (!old.valid() && errno == EACCES) {
            old.reset(::openat(folder, place.name.c_str(), O_WRONLY | flags, 0666));
        }
        if (!old.valid()) {
            return openFailure(folder, place.name.c_str(), errno);
        }
        return levelStatus(old.get());
    }

    const FileSystem& files;
    const Place& place;
    const int folder;
    const std::string_view contents;
    bool unnamed = files.mayUseUnnamedFiles();
};

} // namespace

ErrorOr<void> FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    const ErrorOr<Place> place = openPlace(path);
    if (!place) {
        return place.error();
    }
    return Save(*this, *place, contents).run();
}

} // namespace morvane
