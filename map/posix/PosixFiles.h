// What the parts of the POSIX file layer share.
#pragma once

#include "FileSystem.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace morvane::posix {

using FileStatus = struct stat;

Error lastError();
// A system call's 0, or the system's reason.
ErrorOr<void> checked(int result);
bool sameFile(const FileStatus& a, const FileStatus& b);
// What `name` in `folder` is, not following a link; false where nothing has that name.
bool lookAt(int folder, const char* name, FileStatus& status);

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    Descriptor(Descriptor&& other) : fd(other.release()) {}
    ~Descriptor() { reset(); }

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    void reset(int other = -1) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = other;
    }
    int release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// Everything works relative to the level's folder, so a name as long as the system takes saves
// as it loads.
struct Place {
    Descriptor folder;
    std::string name;
};

ErrorOr<Place> openPlace(const std::string& path);

// Refused if it is anything but a regular file of an ordinary file system.
ErrorOr<FileStatus> levelStatus(int fd);
// Opens `name` as the kernel follows links, never waiting on a FIFO. Where it cannot be opened,
// what it leads to is named if that is no level (a FIFO with no reader, a file in /proc).
ErrorOr<FileStatus> openLevel(Descriptor& file, int folder, const char* name, int flags);

// Only if no file has the name `to`.
ErrorOr<void> renameNew(int folder, const char* from, const char* to);

std::string temporaryName(const std::string& levelName);
// A complete new file under a hidden name, locked while it has that name. The error carries the
// system's number only where the folder refused a new file.
ErrorOr<std::string> writeTemporary(const Place& place, bool unnamed, mode_t mode,
                                    const std::function<ErrorOr<void>(int)>& fill);
void removeAbandonedTemporaries(const Place& place);

// The owner, group, mode, extended attributes (the ACL with them) and file flags, exactly; false
// where the system does not let this caller set them.
bool carryAttributes(int from, const FileStatus& old, int to);

} // namespace morvane::posix
