// The few file operations map files need, over the operating system's own calls. Failures come
// back as the system's reason in words ("No such file or directory"), always in UTF-8.
#pragma once

#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// A descriptor, or a Windows handle.
using NativeFile = std::intptr_t;

// For a FIFO, a device or anything else that is neither a regular file nor a directory.
inline constexpr std::string_view NotARegularFile = "it is not a regular file";

// The system reads a name only up to its first NUL byte, so a name holding one would reach
// another file than the one named.
inline bool holdsNul(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

// Stateless. Tests derive from it and replace the single steps below to make the system fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The regular file at `path` (or a new one) holds either its old bytes or exactly
    // `contents`, also when the writer is killed, and keeps all it had besides its bytes. A
    // symbolic link is followed and stays; anything but a regular file is left as it was.
    ErrorOr<void> replaceFile(const std::string& path, std::string_view contents) const;

    // At least one byte written, or an error.
    virtual ErrorOr<std::size_t> writeSome(NativeFile file, std::string_view bytes) const;
    // 0 only at the end of the file.
    virtual ErrorOr<std::size_t> readSome(NativeFile file, char* buffer,
                                          std::size_t capacity) const;
    // Where the system can make a file with no name (Linux), a save uses one so that a killed
    // save leaves nothing behind. False makes it use a hidden named file, as elsewhere.
    virtual bool mayUseUnnamedFiles() const { return true; }

    ErrorOr<void> writeAll(NativeFile file, std::string_view bytes) const;
    // Fewer than `capacity` only at the end of the file.
    ErrorOr<std::size_t> readUpTo(NativeFile file, char* buffer, std::size_t capacity) const;
    // Over a file just opened. Only the bytes it overwrites are kept, whatever the old file's
    // size, and a failed write puts them back.
    ErrorOr<void> writeInPlace(NativeFile file, std::string_view contents) const;

    ErrorOr<std::uint64_t> sizeOf(NativeFile file) const;
    ErrorOr<void> rewind(NativeFile file) const;
    ErrorOr<void> cutAndFlush(NativeFile file, std::uint64_t size) const;
};

// A level's regular file opened for reading. Nothing is created when the file is missing.
class FileReader {
public:
    FileReader(const FileSystem& files, const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool missing() const { return isMissing; }
    const ErrorOr<void>& opened() const { return openResult; }

    ErrorOr<std::uint64_t> size() const { return files.sizeOf(file); }
    ErrorOr<std::size_t> read(char* buffer, std::size_t capacity) const {
        return files.readUpTo(file, buffer, capacity);
    }

    // Removes the name only while it still leads to this very file and the file is still
    // empty: a save by another program in the meantime is kept.
    ErrorOr<void> closeAndRemoveIfStillEmpty();

private:
    const FileSystem& files;
    std::string path;
    NativeFile file = -1;
    bool isMissing = false;
    ErrorOr<void> openResult;
};

} // namespace morvane
