// The block copy every tile copy goes through, with the argument list of the GDI function of
// the same name.
#pragma once

#include <cstdint>

namespace morvane {

struct BackingImage;

constexpr std::uint32_t SRCCOPY = 0xCC0020;

// Copies width x height pixels from (sourceX, sourceY) of source to (x, y) of destination,
// clipped to both images. Only SRCCOPY is supported: another raster operation copies nothing
// and returns 0; otherwise the result is nonzero, even when clipping leaves nothing to copy.
int BitBlt(BackingImage& destination, int x, int y, int width, int height,
           const BackingImage& source, int sourceX, int sourceY, std::uint32_t rasterOperation);

} // namespace morvane
