// Level files read by the editor's own reader, so that the tool refuses what the editor refuses
// with the same reasons; only a missing file, which the editor takes as an empty level, is an
// error here. One open, reads up to the limit, a size only when the file goes on past it.
#include "LevelFile.h"

#include "FileSystem.h"
#include "SystemReason.h"

#include <algorithm>
#include <cerrno>

namespace morvane::tools {

ReadError readLevelFile(const std::string& path, std::size_t limit, LevelFile& file) {
    static const FileSystem files;
    const FileReader reader(files, path);
    if (reader.missing()) {
        return reasonFor(ENOENT);
    }
    if (reader.openError()) {
        return reader.openError();
    }
    // One byte past the limit tells whether the file goes on.
    file.head.resize(limit + 1);
    std::size_t got = 0;
    if (ReadError error = reader.read(file.head.data(), file.head.size(), got)) {
        return error;
    }
    file.head.resize(std::min(got, limit));
    file.size = got;
    if (got > limit) {
        std::uint64_t size = 0;
        if (ReadError error = reader.size(size)) {
            return error;
        }
        file.size = std::max<std::uint64_t>(size, got);
    }
    return std::nullopt;
}

} // namespace morvane::tools
