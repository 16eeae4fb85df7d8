// Loading a level, and removing it where it is empty.
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace morvane {

using namespace posix;

FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    Descriptor opened;
    const ErrorOr<FileStatus> status =
        holdsNul(path) ? errorFor(EINVAL) : openLevel(opened, AT_FDCWD, path.c_str(), O_RDONLY);
    isMissing = !status && status.error().number == ENOENT;
    if (status) {
        file = opened.release();
    } else if (!isMissing) {
        openResult = status.error();
    }
}

FileReader::~FileReader() {
    const Descriptor closing(static_cast<int>(file));
}

// Moved to a hidden name first and looked at there: a save that took the level's name before
// the move is moved back, one after it takes the free name. Locked, so that a save's clean-up
// does not take it for a leftover; never a link to it.
ErrorOr<void> FileReader::closeAndRemoveIfStillEmpty() {
    const Descriptor held(static_cast<int>(std::exchange(file, -1)));
    ::flock(held.get(), LOCK_EX | LOCK_NB);
    FileStatus opened{};
    const ErrorOr<Place> place = openPlace(path);
    const auto stillTheEmptyFile = [&](const std::string& name) {
        FileStatus named{};
        return lookAt(place->folder.get(), name.c_str(), named) && sameFile(named, opened) &&
               named.st_size == 0;
    };
    if (::fstat(held.get(), &opened) != 0 || !place || !stillTheEmptyFile(place->name)) {
        return {};
    }
    const int folder = place->folder.get();
    const std::string aside = temporaryName(place->name);
    if (const ErrorOr<void> moved = renameNew(folder, place->name.c_str(), aside.c_str()); !moved) {
        return moved.error().number == ENOENT ? ErrorOr<void>() : moved;
    }
    const bool empty = stillTheEmptyFile(aside);
    if (empty && (::unlinkat(folder, aside.c_str(), 0) == 0 || errno == ENOENT)) {
        return {};
    }
    const ErrorOr<void> failed = empty ? ErrorOr<void>(lastError()) : ErrorOr<void>();
    static_cast<void>(renameNew(folder, aside.c_str(), place->name.c_str()));
    return failed;
}

} // namespace morvane
