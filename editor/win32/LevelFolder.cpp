/*
 * Supplies a fixed absolute path, with its trailing backslash, as the default.
 */
#include "LevelFolder.h"

namespace morvane {

std::string defaultLevelFolder() {
    return "C:\\junk\\";
}

} // namespace morvane
