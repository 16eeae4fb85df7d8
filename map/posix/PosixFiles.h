// What the parts of the POSIX file layer share: descriptors that close themselves, the level's
// folder held open, and the tests every opened file must pass.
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
// Success where a system call returned 0, else the system's reason.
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

// The folder of a level's name, held open, and the name's last part: the rest works relative to
// the folder, so a name as long as the system takes saves as it loads.
struct Place {
    Descriptor folder;
    std::string name;
};

ErrorOr<Place> openPlace(const std::string& path);

// The status of what was opened, refused if it is anything but a regular file of an ordinary
// file system.
ErrorOr<FileStatus> levelStatus(int fd);
// Opens `name` as the kernel follows it, never waiting on a FIFO, and checks what was opened.
// Where it cannot be opened: what it leads to if that is no level (a FIFO with no reader, a file
// in /proc), found without opening it for reading or writing; else the system's reason.
ErrorOr<FileStatus> openLevel(Descriptor& file, int folder, const char* name, int flags);

// Renames `from` to `to` only if no file has that name.
ErrorOr<void> renameNew(int folder, const char* from, const char* to);

// A hidden name for a file of the level `name`, new each time.
std::string temporaryName(const std::string& name);
// A complete new file under a hidden temporary name, locked while it has that name, `fill`ed
// while it has none where the system allows (so that a killed save leaves nothing). The error
// carries the system's number where the folder refused a new file.
ErrorOr<std::string> writeTemporary(const Place& place, bool& unnamed, mode_t mode,
                                    const std::function<ErrorOr<void>(int)>& fill);
void removeAbandonedTemporaries(const Place& place);

// Gives `to` the owner, group, mode, extended attributes (the ACL with them) and file flags of
// `from`, exactly. False where the system does not let this caller do so.
bool carryAttributes(int from, const FileStatus& old, int to);

} // namespace morvane::posix
