// On Win32 a device context is the system's own HDC (the same type as <windows.h>'s).
#pragma once

struct HDC__;

namespace morvane {

using Hdc = HDC__*;

} // namespace morvane
