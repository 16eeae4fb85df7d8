// The directory the level field starts with.
#pragma once

#include <string>

namespace morvane {

std::string defaultLevelFolder();

} // namespace morvane
