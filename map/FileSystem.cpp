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

ErrorOr<std::size_t> FileReader::read(char* buffer, std::size_t capacity) const {
    std::size_t bytesRead = 0;
    while (bytesRead < capacity) {
        const ErrorOr<std::size_t> got =
            files.readSome(file, buffer + bytesRead, capacity - bytesRead);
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

} // namespace morvane
