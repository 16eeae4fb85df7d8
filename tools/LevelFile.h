// Reading the start of a level file, never more than a reader of levels can use, with its size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane::tools {

struct LevelFile {
    std::string head;       // the first bytes, up to the limit asked for
    std::uint64_t size = 0; // of the whole file
};

// Empty on success; otherwise why the file could not be read, in the system's words.
using ReadError = std::optional<std::string>;

ReadError readLevelFile(const std::string& path, std::size_t limit, LevelFile& file);

} // namespace morvane::tools
