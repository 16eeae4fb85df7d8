// What the editor makes of a level file: each way it differs from what the editor writes, at the
// byte offset of the group concerned.
#pragma once

#include "LevelFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::tools {

enum class Severity { Warning, Error };

// An error: the editor does not load the file as it is written. A warning: it does, but the
// file is not in the editor's own form.
struct Finding {
    std::uint64_t offset;
    Severity severity;
    std::string message;
};

// The bytes of a level file a check needs: the longest line, its end marker and CR LF.
std::size_t levelCheckLimit();

// Findings in order of offset; none for a file exactly as the editor writes it.
std::vector<Finding> checkLevel(const LevelFile& file);

} // namespace morvane::tools
