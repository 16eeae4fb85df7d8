#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morvane {

namespace {

std::string reasonFor(int errorNumber) {
    return std::generic_category().message(errorNumber);
}
SystemError lastError() {
    return reasonFor(errno);
}

#ifdef _WIN32
using NativePath = std::wstring;
using FileStatus = struct _stat64;

NativePath nativePath(const std::string& path) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                        length);
    return wide;
}

int openFile(const NativePath& path, int flags, int mode = 0) {
    return _wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}
int statFile(const NativePath& path, FileStatus& status) {
    return _wstat64(path.c_str(), &status);
}
int statOpen(int fd, FileStatus& status) {
    return _fstat64(fd, &status);
}
int closeFile(int fd) {
    return _close(fd);
}
long long readFile(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
}
long long writeFile(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size));
}
int flushFile(int fd) {
    return _commit(fd);
}
int unlinkFile(const NativePath& path) {
    return _wunlink(path.c_str());
}
int processId() {
    return _getpid();
}
constexpr int NewFileMode = _S_IREAD | _S_IWRITE;
bool isDirectory(const FileStatus& status) {
    return (status.st_mode & _S_IFDIR) != 0;
}
void copyPermissions(int, const FileStatus&) {}
void flushDirectoryOf(const NativePath&) {}
std::string followLinks(const std::string& path) {
    return path;
}

SystemError renameOver(const NativePath& from, const NativePath& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    return std::system_category().message(static_cast<int>(GetLastError()));
}
#else
using NativePath = std::string;
using FileStatus = struct stat;

NativePath nativePath(const std::string& path) {
    return path;
}
int openFile(const NativePath& path, int flags, int mode = 0) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
int statFile(const NativePath& path, FileStatus& status) {
    return ::stat(path.c_str(), &status);
}
int statOpen(int fd, FileStatus& status) {
    return ::fstat(fd, &status);
}
int closeFile(int fd) {
    return ::close(fd);
}
long long readFile(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
long long writeFile(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int flushFile(int fd) {
    return ::fsync(fd);
}
int unlinkFile(const NativePath& path) {
    return ::unlink(path.c_str());
}
int processId() {
    return static_cast<int>(::getpid());
}
constexpr int NewFileMode = 0666;
bool isDirectory(const FileStatus& status) {
    return S_ISDIR(status.st_mode);
}
void copyPermissions(int fd, const FileStatus& status) {
    ::fchmod(fd, status.st_mode & 07777);
}

// A save through a symbolic link replaces the file the link names, as writing through it would,
// and keeps the link. The new file is made beside that file, so the rename stays on its file
// system.
std::string followLinks(const std::string& path) {
    FileStatus status{};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    char* const resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path; // a dangling link is replaced as a file would be
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void flushDirectoryOf(const NativePath& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = openFile(directory, O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        closeFile(fd);
    }
}

SystemError renameOver(const NativePath& from, const NativePath& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return std::nullopt;
    }
    return lastError();
}
#endif

// The system reads a name only up to its first NUL byte, so a name holding one would reach
// another file than the one named.
bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

// Bytes that writes may still put out before they fail; unlimited when empty (see
// failWritesAfter).
std::optional<std::size_t> writeBudget;

SystemError writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        std::size_t size = contents.size();
        if (writeBudget) {
            if (*writeBudget == 0) {
                return reasonFor(ENOSPC);
            }
            size = std::min(size, *writeBudget);
        }
        const long long written = writeFile(fd, contents.data(), size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? lastError() : reasonFor(EIO);
        }
        if (writeBudget) {
            *writeBudget -= static_cast<std::size_t>(written);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Refuses what a direct write would refuse: a directory, or a file the caller may not write.
// Probing with an open for writing (no truncation) asks the system rather than guessing.
SystemError checkReplaceable(const NativePath& path, const FileStatus& status) {
    if (isDirectory(status)) {
        return reasonFor(EISDIR);
    }
#ifdef _WIN32
    const int fd = openFile(path, _O_WRONLY);
#else
    const int fd = openFile(path, O_WRONLY | O_NONBLOCK);
#endif
    if (fd < 0) {
        return lastError();
    }
    closeFile(fd);
    return std::nullopt;
}

// A new, empty file beside `path` that no other save can be using.
int createSibling(const std::string& path, NativePath& siblingPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            path + "." + std::to_string(processId()) + "." + std::to_string(counter++) + ".tmp";
        siblingPath = nativePath(name);
#ifdef _WIN32
        const int flags = _O_WRONLY | _O_CREAT | _O_EXCL;
#else
        const int flags = O_WRONLY | O_CREAT | O_EXCL;
#endif
        const int fd = openFile(siblingPath, flags, NewFileMode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

FileReader::FileReader(const std::string& path) {
    if (holdsNul(path)) {
        error = reasonFor(EINVAL);
        return;
    }
#ifdef _WIN32
    descriptor = openFile(nativePath(path), _O_RDONLY);
#else
    descriptor = openFile(nativePath(path), O_RDONLY | O_NONBLOCK);
#endif
    if (descriptor < 0) {
        isMissing = errno == ENOENT;
        if (!isMissing) {
            error = lastError();
        }
    }
}

FileReader::~FileReader() {
    if (descriptor >= 0) {
        closeFile(descriptor);
    }
}

SystemError FileReader::size(std::uint64_t& bytes) const {
    FileStatus status{};
    if (statOpen(descriptor, status) != 0) {
        return lastError();
    }
    if (isDirectory(status)) {
        return reasonFor(EISDIR);
    }
    bytes = static_cast<std::uint64_t>(status.st_size);
    return std::nullopt;
}

SystemError FileReader::read(char* buffer, std::size_t capacity, std::size_t& bytesRead) const {
    bytesRead = 0;
    while (bytesRead < capacity) {
        const long long got = readFile(descriptor, buffer + bytesRead, capacity - bytesRead);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return lastError();
        }
        if (got == 0) {
            break;
        }
        bytesRead += static_cast<std::size_t>(got);
    }
    return std::nullopt;
}

void failWritesAfter(std::optional<std::size_t> bytes) {
    writeBudget = bytes;
}

SystemError removeFile(const std::string& path) {
    if (holdsNul(path)) {
        return reasonFor(EINVAL);
    }
    if (unlinkFile(nativePath(path)) != 0) {
        return lastError();
    }
    return std::nullopt;
}

SystemError replaceFile(const std::string& path, std::string_view contents) {
    if (holdsNul(path)) {
        return reasonFor(EINVAL);
    }
    const std::string file = followLinks(path);
    const NativePath target = nativePath(file);
    FileStatus existing{};
    const bool exists = statFile(target, existing) == 0;
    if (exists) {
        if (SystemError refused = checkReplaceable(target, existing)) {
            return refused;
        }
    }

    NativePath sibling;
    const int fd = createSibling(file, sibling);
    if (fd < 0) {
        return lastError();
    }
    if (exists) {
        copyPermissions(fd, existing);
    }
    SystemError failure = writeAll(fd, contents);
    if (!failure && flushFile(fd) != 0) {
        failure = lastError();
    }
    if (closeFile(fd) != 0 && !failure) {
        failure = lastError();
    }
    if (!failure) {
        failure = renameOver(sibling, target);
    }
    if (failure) {
        unlinkFile(sibling);
        return failure;
    }
    flushDirectoryOf(target);
    return std::nullopt;
}

} // namespace morvane
