// The block copy every tile copy goes through: gdi32's own BitBlt, declared here so that the
// window's source needs nothing of <windows.h>. The declaration is the system's, so both can meet
// in one program.
#pragma once

struct HDC__;

extern "C" __declspec(dllimport) int __stdcall BitBlt(HDC__* destination, int x, int y, int width,
                                                      int height, HDC__* source, int sourceX,
                                                      int sourceY, unsigned long rasterOperation);

namespace morvane {

// A plain copy of the source pixels.
constexpr unsigned long SRCCOPY = 0xCC0020;

} // namespace morvane
