// The parts of file access that are the same on every system.
#include "FileSystem.h"

#include "SystemReason.h"

#include <cerrno>

namespace morvane {

ErrorOr<void> FileSystem::writeAll(NativeFile file, std::string_view bytes) const {
    while (!bytes.empty()) {
        const ErrorOr<std::size_t> written = writeSome(file, bytes);
        if (!written) {
            return written.error();
        }
        if (*written == 0 || *written > bytes.size()) {
            return errorFor(EIO);
        }
        bytes.remove_prefix(*written);
    }
    return {};
}

ErrorOr<std::size_t> FileSystem::readUpTo(NativeFile file, char* buffer,
                                          std::size_t capacity) const {
    std::size_t bytesRead = 0;
    while (bytesRead < capacity) {
        const ErrorOr<std::size_t> got = readSome(file, buffer + bytesRead, capacity - bytesRead);
        if (!got) {
            return got.error();
        }
        if (*got == 0) {
            break;
        }
        bytesRead += *got;
    }
    return bytesRead;
}

ErrorOr<void> FileSystem::overwrite(NativeFile file, std::string_view bytes,
                                    std::uint64_t size) const {
    if (const ErrorOr<void> atStart = rewind(file); !atStart) {
        return atStart;
    }
    if (const ErrorOr<void> written = writeAll(file, bytes); !written) {
        return written;
    }
    return cutAndFlush(file, size);
}

ErrorOr<void> FileSystem::writeInPlace(NativeFile file, std::string_view contents) const {
    const ErrorOr<std::uint64_t> oldSize = sizeOf(file);
    if (!oldSize) {
        return oldSize.error();
    }
    if (const ErrorOr<void> atStart = rewind(file); !atStart) {
        return atStart;
    }
    std::string kept(contents.size(), '\0');
    const ErrorOr<std::size_t> got = readUpTo(file, kept.data(), kept.size());
    if (!got) {
        return got.error();
    }
    kept.resize(*got);
    const ErrorOr<void> written = overwrite(file, contents, contents.size());
    if (!written) {
        static_cast<void>(overwrite(file, kept, *oldSize));
    }
    return written;
}

ErrorOr<std::size_t> FileReader::read(char* buffer, std::size_t capacity) const {
    return files.readUpTo(file, buffer, capacity);
}

ErrorOr<std::uint64_t> FileReader::size() const {
    return files.sizeOf(file);
}

} // namespace morvane
