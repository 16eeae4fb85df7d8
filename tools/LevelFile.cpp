// Level files read by the editor's own reader, so that the tool refuses what the editor refuses
// with the same reasons; only a missing file, an empty level to the editor, is an error here.
#include "LevelFile.h"

#include "FileSystem.h"
#include "SystemReason.h"

#include <algorithm>
#include <cerrno>

namespace morvane::tools {

ErrorOr<LevelFile> readLevelFile(const std::string& path, std::size_t limit) {
    static const FileSystem files;
    const FileReader reader(files, path);
    if (reader.missing()) {
        return errorFor(ENOENT);
    }
    if (!reader.opened()) {
        return reader.opened().error();
    }
    // One byte past the limit tells whether the file goes on.
    LevelFile file;
    file.head.resize(limit + 1);
    const ErrorOr<std::size_t> got = reader.read(file.head.data(), file.head.size());
    if (!got) {
        return got.error();
    }
    file.head.resize(std::min(*got, limit));
    file.size = *got;
    if (*got > limit) {
        const ErrorOr<std::uint64_t> size = reader.size();
        if (!size) {
            return size.error();
        }
        file.size = std::max<std::uint64_t>(*size, *got);
    }
    return file;
}

} // namespace morvane::tools
