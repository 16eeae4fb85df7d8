// Level files on POSIX systems: one open, reads up to the limit, a size only when the file goes
// on past it, one close.
#include "LevelFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace morvane::tools {

namespace {

std::string systemReason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

ReadError readUpTo(int descriptor, std::size_t limit, std::string& head) {
    head.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(descriptor, head.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return systemReason(errno);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    head.resize(got);
    return std::nullopt;
}

ReadError readOpen(int descriptor, std::size_t limit, LevelFile& file) {
    // One byte past the limit tells whether the file goes on; only then is its size asked for.
    if (ReadError error = readUpTo(descriptor, limit + 1, file.head)) {
        return error;
    }
    file.size = file.head.size();
    if (file.head.size() > limit) {
        file.head.resize(limit);
        struct stat status {};
        if (::fstat(descriptor, &status) != 0) {
            return systemReason(errno);
        }
        if (static_cast<std::uint64_t>(status.st_size) > file.size) {
            file.size = static_cast<std::uint64_t>(status.st_size);
        }
    }
    return std::nullopt;
}

} // namespace

ReadError readLevelFile(const std::string& path, std::size_t limit, LevelFile& file) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return systemReason(errno);
    }
    ReadError error = readOpen(descriptor, limit, file);
    ::close(descriptor);
    return error;
}

} // namespace morvane::tools
