// Saving a level: a complete new file takes the old one's place in one step. Where it could not
// be the same file in all but content (another owner, hard links, a link to it, attributes this
// caller may not set, a name that cannot be renamed over), the old file is written in place.
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <fcntl.h>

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
        : files(files), place(place), folder(place.folder.get()), level(place.name.c_str()),
          contents(contents) {}

    ErrorOr<void> run() {
        ErrorOr<void> saved;
        for (int attempt = 0; attempt < 3; ++attempt) {
            FileStatus named{};
            if (!lookAt(folder, level, named)) {
                if (errno != ENOENT) {
                    return lastError();
                }
                // Another program may make the name meanwhile: this save then replaces that one.
                if ((saved = saveNew()) || saved.error().number != EEXIST) {
                    return saved;
                }
                continue;
            }
            Descriptor old;
            bool readable = false;
            const ErrorOr<FileStatus> status = openOld(old, readable);
            if (!status) {
                return status.error();
            }
            removeAbandonedTemporaries(place);
            // Through a link the file is written where it is; the link stays a link.
            bool inPlace = !sameFile(named, *status) || status->st_nlink != 1;
            if (!inPlace) {
                saved = replace(old.get(), *status, inPlace);
                if (!inPlace) {
                    return saved;
                }
            }
            return readable ? files.writeInPlace(old.get(), contents) : errorFor(EACCES);
        }
        return saved;
    }

private:
    ErrorOr<void> saveNew() {
        removeAbandonedTemporaries(place);
        const ErrorOr<std::string> temporary =
            writeTemporary(place, unnamed, 0666, [&](int fd) { return fill(fd); });
        if (!temporary) {
            return temporary.error();
        }
        return placed(renameNew(folder, temporary->c_str(), level), *temporary);
    }

    // Sets `inPlace` where only a write in place keeps what the old file is.
    ErrorOr<void> replace(int old, const FileStatus& status, bool& inPlace) {
        const ErrorOr<std::string> written = writeTemporary(place, unnamed, 0600, [&](int fd) {
            inPlace = !carryAttributes(old, status, fd);
            return inPlace ? errorFor(EPERM) : fill(fd);
        });
        if (!written) {
            inPlace = inPlace || replacingIsRefused(written.error().number);
            return written.error();
        }
        std::string temporary = *written;
        // The new file and the name trade places, so that whatever took the name during the
        // save is seen, and put back if it is neither the old file nor another regular one.
        ErrorOr<void> renamed =
            checked(::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE));
        FileStatus found{};
        if (!renamed && (renamed.error().number == EINVAL || renamed.error().number == ENOSYS)) {
            // No exchange here: looked at, then renamed.
            if (!lookAt(folder, level, found) || !sameFile(found, status)) {
                return placed(Error{std::string(NotARegularFile)}, temporary);
            }
            renamed = checked(::renameat(folder, temporary.c_str(), folder, level));
            temporary = renamed ? std::string() : temporary;
        } else if (renamed && lookAt(folder, temporary.c_str(), found) &&
                   !sameFile(found, status) && !S_ISREG(found.st_mode)) {
            ::renameat2(folder, temporary.c_str(), folder, level, RENAME_EXCHANGE);
            return placed(Error{std::string(NotARegularFile)}, temporary);
        }
        inPlace = !renamed && replacingIsRefused(renamed.error().number);
        return placed(inPlace ? ErrorOr<void>() : renamed, temporary);
    }

    // The folder is flushed so that the new name is durable; a failure there loses nothing.
    ErrorOr<void> placed(const ErrorOr<void>& renamed, const std::string& temporary) const {
        if (!temporary.empty()) {
            ::unlinkat(folder, temporary.c_str(), 0);
        }
        const Descriptor listing(renamed ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                         : -1);
        if (listing.valid()) {
            ::fsync(listing.get());
        }
        return renamed;
    }

    ErrorOr<void> fill(int fd) const {
        const ErrorOr<void> written = files.writeAll(fd, contents);
        return written ? checked(::fsync(fd)) : written;
    }

    // For reading too where the caller may, to keep its bytes for a write in place.
    ErrorOr<FileStatus> openOld(Descriptor& old, bool& readable) const {
        ErrorOr<FileStatus> status = openLevel(old, folder, level, O_RDWR | O_CREAT);
        readable = old.valid();
        if (!readable && status.error().number == EACCES) {
            status = openLevel(old, folder, level, O_WRONLY | O_CREAT);
        }
        return status;
    }

    const FileSystem& files;
    const Place& place;
    const int folder;
    const char* const level;
    const std::string_view contents;
    const bool unnamed = files.mayUseUnnamedFiles();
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
