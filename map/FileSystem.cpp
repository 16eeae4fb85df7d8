// The parts of file access that are the same on every system.
#include "FileSystem.h"

#include "SystemReason.h"

#include <cerrno>

namespace morvane {

SystemError FileSystem::writeAll(NativeFile file, std::string_view bytes) const {
    while (!bytes.empty()) {
        std::size_t written = 0;
        if (SystemError failure = writeSome(file, bytes, written)) {
            return failure;
        }
        if (written == 0 || written > bytes.size()) {
            return reasonFor(EIO);
        }
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

SystemError FileReader::read(char* buffer, std::size_t capacity, std::size_t& bytesRead) const {
    bytesRead = 0;
    while (bytesRead < capacity) {
        std::size_t got = 0;
        if (SystemError failure =
                files.readSome(file, buffer + bytesRead, capacity - bytesRead, got)) {
            return failure;
        }
        if (got == 0) {
            break;
        }
        bytesRead += got;
    }
    return std::nullopt;
}

} // namespace morvane
