// The few file operations map files need, over the operating system's own calls. Failures come
// back as the system's reason in words ("No such file or directory").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Empty on success; otherwise why the system refused.
using SystemError = std::optional<std::string>;

// An existing file opened for reading in binary, closed when the reader goes.
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Nothing is created when the file is missing; that is no error.
    bool missing() const { return isMissing; }
    const SystemError& openError() const { return error; }

    SystemError size(std::uint64_t& bytes) const;
    // Reads up to `capacity` bytes; fewer only at the end of the file.
    SystemError read(char* buffer, std::size_t capacity, std::size_t& bytesRead) const;

private:
    int descriptor = -1;
    bool isMissing = false;
    SystemError error;
};

SystemError removeFile(const std::string& path);

// Writes `contents` to a new file beside `path`, flushes it to disk and renames it over `path`
// in one step, so `path` holds either its old bytes or exactly `contents`. An existing file keeps
// its permissions and is replaced only if the caller may write to it. A symbolic link is
// followed: the file it names is replaced and the link stays.
SystemError replaceFile(const std::string& path, std::string_view contents);

// For tests of failing saves: once `bytes` more bytes have been written, all further writes
// fail as on a full disk; std::nullopt writes normally again.
void failWritesAfter(std::optional<std::size_t> bytes);

} // namespace morvane
