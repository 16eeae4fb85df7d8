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
        // A count of 0 would make this loop run forever, and a count above what was offered would
        // move the view past its end, so both become an I/O error.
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

ErrorOr<void> FileSystem::writeInPlace(NativeFile file, std::string_view contents) const {
    const ErrorOr<std::uint64_t> oldSize = sizeOf(file);
    if (!oldSize) {
        return oldSize.error();
    }
    // Room for just the old bytes that `contents` can overwrite: saving 10 bytes over a file of
    // 3000 keeps 10, as the rest stays in place until the cut.
    std::string kept(contents.size(), '\0');
    const ErrorOr<std::size_t> got = readUpTo(file, kept.data(), kept.size());
    if (!got) {
        return got.error();
    }
    // An old file shorter than `contents` fills part of the buffer; the unused NULs must not be
    // written back.
    kept.resize(*got);
    // The content first and the cut after, so the file is never left empty.
    const auto overwrite = [&](std::string_view bytes, std::uint64_t size) {
        // The read above and a failed first pass both move the file's offset, so each pass starts
        // again from the beginning.
        ErrorOr<void> done = rewind(file);
        if (done) {
            done = writeAll(file, bytes);
        }
        return done ? cutAndFlush(file, size) : done;
    };
    const ErrorOr<void> written = overwrite(contents, contents.size());
    if (!written) {
        // Cutting to the old size drops what the new bytes added past the old end. A failure here
        // is not reported; the caller gets the first error.
        static_cast<void>(overwrite(kept, *oldSize));
    }
    return written;
}

} // namespace morvane
