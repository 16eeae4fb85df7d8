// A failed map file operation, described for the person using the editor.
#pragma once

#include <optional>
#include <string>

namespace morvane {

struct MapError {
    std::string message; // names the file and the system's reason
};

// Empty when the operation succeeded.
using MapStatus = std::optional<MapError>;

} // namespace morvane
