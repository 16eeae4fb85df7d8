// The window's icon, drawn from the tile sheet as the desktop icon is: four tiles in a square
// with the map cursor's red outline on the first.
#pragma once

#include <windows.h>

namespace morvane {

// A 32 x 32 icon the caller destroys; null when the tile sheet is missing.
HICON drawWindowIcon();

} // namespace morvane
