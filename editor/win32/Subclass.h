// A window's procedure taken over by one of ours, which passes on what it leaves to the one it
// replaced. Each taker names the window property that keeps the procedure it replaced, so that
// several can be stacked on one window; each steps out of the way as the window is destroyed.
#pragma once

#include <windows.h>

namespace morvane {

void subclassWindow(HWND window, const wchar_t* property, WNDPROC procedure);

// Passes a message on to the procedure that was replaced.
LRESULT callReplaced(const wchar_t* property, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam);

} // namespace morvane
