// Map files on POSIX systems. A save writes a complete new file and renames it over the old one,
// after giving it everything the old file had that is not its content.
#include "FileSystem.h"
#include "SystemReason.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace morvane {

namespace {

using FileStatus = struct stat;

SystemError lastError() {
    return reasonFor(errno);
}

// The system reads a name only up to its first NUL byte, so a name holding one would reach
// another file than the one named.
bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

// With its final slash, so that a name can be put after it.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameFile(const FileStatus& a, const FileStatus& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    void reset(int other = -1) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = other;
    }

private:
    int fd;
};

// The file a name leads to through any symbolic links, as an open for writing would reach it,
// and its status; `exists` is false when there is no file there yet (a new file, or a link to
// one that does not exist yet).
struct Target {
    std::string path;
    bool exists = false;
    FileStatus status{};
};

constexpr int MostLinksFollowed = 40;

SystemError readLink(const std::string& link, std::string& target) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) {
        return lastError();
    }
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    if (target.empty() || target.front() != '/') {
        target = directoryOf(link) + target;
    }
    return std::nullopt;
}

SystemError findTarget(const std::string& path, Target& target) {
    target.path = path;
    for (int links = 0; links <= MostLinksFollowed; ++links) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno == ENOENT) {
                return std::nullopt;
            }
            return lastError();
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return std::nullopt;
        }
        std::string next;
        if (SystemError failure = readLink(target.path, next)) {
            return failure;
        }
        target.path = next;
    }
    return reasonFor(ELOOP);
}

SystemError refuseAnythingButARegularFile(const FileStatus& status) {
    if (S_ISDIR(status.st_mode)) {
        return reasonFor(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string(NotARegularFile);
    }
    return std::nullopt;
}

// The system's own files (in /proc or /sys) call themselves regular and empty and yet give bytes
// when read, and some of them set what the system does when written.
SystemError refuseTheSystemsOwnFiles(const std::string& path, const FileStatus& status) {
    if (status.st_size != 0) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char byte = 0;
    const bool holdsBytes = ::pread(fd, &byte, 1, 0) > 0;
    ::close(fd);
    if (holdsBytes) {
        return std::string(NotARegularFile);
    }
    return std::nullopt;
}

// ---- Temporary files --------------------------------------------------------------------------

// Hidden and short whatever the level's name, so that a name near the system's limit still saves;
// the hash of the level's name lets the next save of the same level find what a killed one left.
constexpr std::string_view TemporaryPrefix = ".morvane-";

std::string temporaryPrefixFor(const std::string& fileName) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : fileName) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static const char* const digits = "0123456789abcdef";
    std::string prefix(TemporaryPrefix);
    for (int shift = 28; shift >= 0; shift -= 4) {
        prefix += digits[(hash >> shift) & 0xf];
    }
    return prefix + "-";
}

std::string temporaryName(const std::string& prefix) {
    static unsigned counter = 0;
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// A temporary file stays locked by its writer for as long as it has a name, so one that can be
// locked was left by a writer that is gone.
void removeIfAbandoned(int directory, const char* name) {
    const Descriptor file(
        ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    FileStatus opened{};
    FileStatus named{};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    if (::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)) {
        ::unlinkat(directory, name, 0);
    }
}

void removeAbandonedTemporaries(const std::string& directory, const std::string& prefix) {
    DIR* const folder = ::opendir(directory.c_str());
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (std::string_view(entry->d_name).starts_with(prefix)) {
            removeIfAbandoned(::dirfd(folder), entry->d_name);
        }
    }
    ::closedir(folder);
}

// ---- What the old file had besides its content ------------------------------------------------

SystemError attributeNames(int fd, std::vector<std::string>& names) {
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP ? std::nullopt : lastError();
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            return lastError();
        }
    }
    for (std::size_t start = 0; start < list.size();) {
        const std::string name(list.data() + start);
        names.push_back(name);
        start += name.size() + 1;
    }
    return std::nullopt;
}

// Empty when the file has no such attribute.
SystemError attributeValue(int fd, const std::string& name, std::optional<std::string>& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return errno == ENODATA ? std::nullopt : lastError();
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            value = bytes;
            return std::nullopt;
        }
        if (errno != ERANGE) {
            return lastError();
        }
    }
}

// Extended attributes, and with them the POSIX ACL (system.posix_acl_access). One already equal
// on the new file (an SELinux label given by the folder) is not set again.
SystemError copyAttributes(int from, int to) {
    std::vector<std::string> names;
    if (SystemError failure = attributeNames(from, names)) {
        return failure;
    }
    for (const std::string& name : names) {
        std::optional<std::string> value;
        std::optional<std::string> present;
        if (SystemError failure = attributeValue(from, name, value)) {
            return failure;
        }
        attributeValue(to, name, present);
        if (!value || present == value) {
            continue;
        }
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return lastError();
        }
    }
    return std::nullopt;
}

// Root may keep any owner, a user a group of their own; where the system forbids it, the new
// file keeps the owner and group it was made with, and the save goes on. True if the owner or
// at least the group was kept.
bool keepOwner(int fd, const FileStatus& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// ---- Saving -----------------------------------------------------------------------------------

class Save {
public:
    Save(const FileSystem& files, const Target& target, int oldFile, std::string_view contents)
        : files(files), target(target), oldFile(oldFile), contents(contents),
          directory(directoryOf(target.path)), prefix(temporaryPrefixFor(nameOf(target.path))) {}

    SystemError run() {
        removeAbandonedTemporaries(directory, prefix);
        bool replaceImpossible = false;
        SystemError failure = replace(replaceImpossible);
        if (replaceImpossible && target.exists) {
            return writeInPlace();
        }
        if (!failure) {
            flushDirectory();
        }
        return failure;
    }

private:
    // Sets `impossible` where the folder does not let a new file take the old one's place or
    // the new file cannot carry what the old one has; writing in place is left then.
    SystemError replace(bool& impossible) {
        Descriptor file;
        std::string name;
        if (SystemError failure = createNew(file, name)) {
            impossible = failedWith == EACCES || failedWith == EPERM || failedWith == EROFS;
            return failure;
        }
        SystemError failure = fill(file.get(), impossible);
        if (!failure && name.empty() && giveName(file.get(), name)) {
            unnamedFiles = false; // no way to link it (no /proc): start again with a name
            return replace(impossible);
        }
        if (!failure && ::rename(joined(name).c_str(), target.path.c_str()) != 0) {
            failure = failed();
            // A folder that is sticky (as /tmp) keeps another user's file from being replaced.
            impossible = failedWith == EPERM || failedWith == EACCES;
        }
        if (failure && !name.empty()) {
            ::unlink(joined(name).c_str());
        }
        return failure;
    }

    std::string joined(const std::string& name) const { return directory + name; }

    // The reason for the call that just failed, keeping its number for deciding what is next.
    SystemError failed() {
        failedWith = errno;
        return reasonFor(failedWith);
    }

    int newFileMode() const { return target.exists ? 0600 : 0666; }

    // An unnamed file where the system can make one; otherwise a locked hidden file.
    SystemError createNew(Descriptor& file, std::string& name) {
        if (unnamedFiles) {
            file.reset(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode()));
            if (file.valid()) {
                ::flock(file.get(), LOCK_EX);
                return std::nullopt;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return failed();
            }
        }
        return createNamed(file, name);
    }

    SystemError createNamed(Descriptor& file, std::string& name) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(prefix);
            file.reset(::open(joined(name).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode()));
            if (!file.valid() && errno == EEXIST) {
                continue;
            }
            if (!file.valid()) {
                name.clear();
                return failed();
            }
            ::flock(file.get(), LOCK_EX);
            // Another save may have taken it for abandoned before it was locked.
            FileStatus opened{};
            FileStatus named{};
            if (::fstat(file.get(), &opened) == 0 && ::lstat(joined(name).c_str(), &named) == 0 &&
                sameFile(opened, named)) {
                return std::nullopt;
            }
        }
        name.clear();
        return reasonFor(EEXIST);
    }

    SystemError fill(int fd, bool& impossible) {
        if (SystemError failure = files.writeAll(fd, contents)) {
            return failure;
        }
        if (target.exists) {
            keepOwner(fd, target.status);
            if (SystemError failure = copyAttributes(oldFile, fd)) {
                impossible = true;
                return failure;
            }
            if (::fchmod(fd, target.status.st_mode & 07777) != 0) {
                return lastError();
            }
        }
        if (::fsync(fd) != 0) {
            return lastError();
        }
        return std::nullopt;
    }

    // Links the complete unnamed file under a hidden name, to rename it over the old file: a
    // link cannot replace a name that exists.
    SystemError giveName(int fd, std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(prefix);
            if (::linkat(fd, "", AT_FDCWD, joined(name).c_str(), AT_EMPTY_PATH) == 0) {
                return std::nullopt;
            }
            // Linking by descriptor needs a privilege; linking through /proc does not.
            if (errno == ENOENT && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, joined(name).c_str(),
                                            AT_SYMLINK_FOLLOW) == 0) {
                return std::nullopt;
            }
            if (errno != EEXIST) {
                name.clear();
                return lastError();
            }
        }
        name.clear();
        return reasonFor(EEXIST);
    }

    // The content is complete in memory; if the write fails, the old bytes are put back.
    SystemError writeInPlace() {
        std::string oldBytes;
        const bool kept = readOld(oldBytes);
        if (SystemError failure = overwrite(contents)) {
            if (kept) {
                overwrite(oldBytes);
            }
            return failure;
        }
        return std::nullopt;
    }

    // The content first and the cut after, so the file is never left empty.
    SystemError overwrite(std::string_view bytes) {
        if (::lseek(oldFile, 0, SEEK_SET) != 0) {
            return lastError();
        }
        if (SystemError failure = files.writeAll(oldFile, bytes)) {
            return failure;
        }
        if (::ftruncate(oldFile, static_cast<off_t>(bytes.size())) != 0 || ::fsync(oldFile) != 0) {
            return lastError();
        }
        return std::nullopt;
    }

    bool readOld(std::string& bytes) const {
        const Descriptor file(::open(target.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        FileStatus status{};
        if (!file.valid() || ::fstat(file.get(), &status) != 0 ||
            !sameFile(status, target.status)) {
            return false;
        }
        char buffer[4096];
        for (;;) {
            std::size_t got = 0;
            if (files.readSome(file.get(), buffer, sizeof buffer, got)) {
                return false;
            }
            if (got == 0) {
                return true;
            }
            bytes.append(buffer, got);
        }
    }

    // Makes the rename itself durable; a failure here loses nothing already written.
    void flushDirectory() const {
        const Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid()) {
            ::fsync(folder.get());
        }
    }

    const FileSystem& files;
    const Target& target;
    const int oldFile;
    const std::string_view contents;
    const std::string directory;
    const std::string prefix;
    bool unnamedFiles = files.mayUseUnnamedFiles();
    int failedWith = 0;
};

// Opens the old file for writing, which asks the system whether the caller may write it (a
// rename would replace it without asking). Non-blocking, so nothing waits on a FIFO swapped in.
SystemError openOld(Target& target, Descriptor& old) {
    old.reset(
        ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!old.valid()) {
        return lastError();
    }
    FileStatus opened{};
    if (::fstat(old.get(), &opened) != 0) {
        return lastError();
    }
    if (SystemError refused = refuseAnythingButARegularFile(opened)) {
        return refused;
    }
    if (SystemError refused = refuseTheSystemsOwnFiles(target.path, opened)) {
        return refused;
    }
    target.status = opened;
    return std::nullopt;
}

} // namespace

SystemError FileSystem::writeSome(NativeFile file, std::string_view bytes,
                                  std::size_t& written) const {
    for (;;) {
        const ssize_t done = ::write(static_cast<int>(file), bytes.data(), bytes.size());
        if (done >= 0) {
            written = static_cast<std::size_t>(done);
            return std::nullopt;
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

SystemError FileSystem::readSome(NativeFile file, char* buffer, std::size_t capacity,
                                 std::size_t& got) const {
    for (;;) {
        const ssize_t done = ::read(static_cast<int>(file), buffer, capacity);
        if (done >= 0) {
            got = static_cast<std::size_t>(done);
            return std::nullopt;
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

SystemError FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    if (holdsNul(path)) {
        return reasonFor(EINVAL);
    }
    Target target;
    if (SystemError failure = findTarget(path, target)) {
        return failure;
    }
    Descriptor old;
    if (target.exists) {
        if (SystemError refused = refuseAnythingButARegularFile(target.status)) {
            return refused;
        }
        if (SystemError refused = refuseTheSystemsOwnFiles(target.path, target.status)) {
            return refused;
        }
        if (SystemError refused = openOld(target, old)) {
            return refused;
        }
    }
    return Save(*this, target, old.get(), contents).run();
}

// ---- Loading ----------------------------------------------------------------------------------

FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    if (holdsNul(path)) {
        error = reasonFor(EINVAL);
        return;
    }
    // Looked at before it is opened: opening a device or a FIFO can itself do something.
    FileStatus status{};
    if (::stat(path.c_str(), &status) != 0) {
        isMissing = errno == ENOENT;
        if (!isMissing) {
            error = lastError();
        }
        return;
    }
    if ((error = refuseAnythingButARegularFile(status))) {
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &status) != 0 || (error = refuseAnythingButARegularFile(status))) {
        if (!error) {
            error = lastError();
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    if ((error = refuseTheSystemsOwnFiles(path, status))) {
        ::close(fd);
        return;
    }
    file = fd;
    device = static_cast<std::uint64_t>(status.st_dev);
    fileNumber = static_cast<std::uint64_t>(status.st_ino);
}

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    if (file >= 0) {
        ::close(static_cast<int>(file));
        file = -1;
    }
}

SystemError FileReader::size(std::uint64_t& bytes) const {
    FileStatus status{};
    if (::fstat(static_cast<int>(file), &status) != 0) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(status.st_size);
    return std::nullopt;
}

SystemError FileReader::closeAndRemoveIfStillEmpty() {
    close();
    FileStatus status{};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt; // gone already
    }
    const bool same = static_cast<std::uint64_t>(status.st_dev) == device &&
                      static_cast<std::uint64_t>(status.st_ino) == fileNumber;
    if (!same || !S_ISREG(status.st_mode) || status.st_size != 0) {
        return std::nullopt;
    }
    if (::unlink(path.c_str()) != 0) {
        return lastError();
    }
    return std::nullopt;
}

} // namespace morvane
