// Reading the start of a level file, never more than a reader of levels can use, with its size.
#pragma once

#include "Error.h"

#include <cstdint>
#include <string>

namespace morvane::tools {

struct LevelFile {
    std::string head;       // the first bytes, up to the limit asked for
    std::uint64_t size = 0; // of the whole file
};

ErrorOr<LevelFile> readLevelFile(const std::string& path, std::size_t limit);

} // namespace morvane::tools
