// Loading a level: its name opened as the kernel follows it, and only a regular file of an
// ordinary file system read. An empty level is removed only while its name is still that very
// empty file, never a link to it.
#include "PosixFiles.h"
#include "SystemReason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane {

using namespace posix;

FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    if (path.find('\0') != std::string::npos) {
        error = reasonFor(EINVAL);
        return;
    }
    // Non-blocking, so that a FIFO is opened and refused rather than waited on.
    Descriptor opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    FileStatus status{};
    isMissing = !opened.valid() && errno == ENOENT;
    if (!opened.valid() && !isMissing) {
        error = openFailure(AT_FDCWD, path.c_str(), errno);
    }
    if (!opened.valid() || (error = refuseWhatIsNoLevel(opened.get(), status))) {
        return;
    }
    file = opened.release();
    device = static_cast<std::uint64_t>(status.st_dev);
    fileNumber = static_cast<std::uint64_t>(status.st_ino);
}

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    const Descriptor closing(static_cast<int>(file));
    file = -1;
}

SystemError FileReader::size(std::uint64_t& bytes) const {
    FileStatus status{};
    if (::fstat(static_cast<int>(file), &status) != 0) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(status.st_size);
    return std::nullopt;
}

// Moved to a hidden name first and looked at there: a save that took the level's name before
// the move is moved back, one after it takes the free name. Locked meanwhile, so that a save's
// clean-up does not take it for a leftover.
SystemError FileReader::closeAndRemoveIfStillEmpty() {
    const Descriptor held(static_cast<int>(file));
    file = -1;
    ::flock(held.get(), LOCK_EX | LOCK_NB);
    Place place;
    FileStatus status{};
    const auto stillTheEmptyFile = [&](const std::string& name) {
        return ::fstatat(place.folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
               static_cast<std::uint64_t>(status.st_dev) == device &&
               static_cast<std::uint64_t>(status.st_ino) == fileNumber && S_ISREG(status.st_mode) &&
               status.st_size == 0;
    };
    if (openPlace(path, place) != 0 || !stillTheEmptyFile(place.name)) {
        return std::nullopt;
    }
    const int folder = place.folder.get();
    const std::string aside = temporaryName(place.name);
    const int moved = renameNew(folder, place.name.c_str(), aside.c_str());
    if (moved != 0) {
        return moved == ENOENT ? SystemError() : reasonFor(moved);
    }
    if (!stillTheEmptyFile(aside)) {
        renameNew(folder, aside.c_str(), place.name.c_str());
        return std::nullopt;
    }
    if (::unlinkat(folder, aside.c_str(), 0) == 0 || errno == ENOENT) {
        return std::nullopt;
    }
    const int failed = errno;
    renameNew(folder, aside.c_str(), place.name.c_str());
    return reasonFor(failed);
}

} // namespace morvane
