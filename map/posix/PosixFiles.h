// What the POSIX file layer's parts share: descriptors that close themselves, a level's folder
// held open, and the tests every opened file must pass.
#pragma once

#include "FileSystem.h"

#include <string>
#include <sys/stat.h>

namespace morvane::posix {

using FileStatus = struct stat;

SystemError lastError();
bool sameFile(const FileStatus& a, const FileStatus& b);

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    void reset(int other = -1);

private:
    int fd;
};

// The folder a level's name is in, held open, and the last part of the name: everything after
// works relative to the folder, so a name as long as the system allows saves as it loads.
struct Place {
    Descriptor folder;
    std::string name;
};

// 0, or the system's error number (ENOENT for a folder that does not exist).
int openPlace(const std::string& path, Place& place);

// Anything but a regular file of an ordinary file system, decided on what was opened.
SystemError refuseWhatIsNoLevel(int fd, FileStatus& status);

// Why `name` could not be opened: what it leads to if that is no level (a FIFO with no reader,
// a file in /proc), found without opening it for reading or writing; else the system's reason.
SystemError openFailure(int folder, const char* name, int errorNumber);

// Renames `from` to `to` only if no file has that name: 0 or the error number.
int renameNew(int folder, const char* from, const char* to);

// Makes renames and new names durable; a failure here loses nothing already written.
void flushFolder(int folder);

// ---- Temporary files --------------------------------------------------------------------------

std::string temporaryPrefixFor(const std::string& name);
std::string temporaryName(const std::string& prefix);

// An unnamed file in the folder where the system makes one, else a new hidden file locked by
// its writer; `name` is empty for an unnamed file.
SystemError createTemporary(const Place& place, bool unnamed, mode_t mode, Descriptor& file,
                            std::string& name, int& failedWith);
// Gives an unnamed file `name`, which must be new: 0 or the error number (ENOENT where the
// system cannot, as without /proc).
int linkUnnamed(int fd, const Place& place, const std::string& name);

// Removes the hidden files of this level that a writer now gone left behind.
void removeAbandonedTemporaries(const Place& place);

// ---- The old file's attributes ----------------------------------------------------------------

// Gives `to` the owner, group, mode, extended attributes (the ACL with them) and file flags of
// `from`, exactly. False where the system does not let this caller do so.
bool carryAttributes(int from, const FileStatus& old, int to);

} // namespace morvane::posix
