// The backing image of a picture box in the browser: RGBA pixels, one 32-bit word each, in the
// byte order of the page's ImageData, so a refresh hands the words to the page unchanged.
#pragma once

#include "Geometry.h"

#include <cstdint>
#include <vector>

namespace morvane {

struct BackingImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    void fill(Rgb colour) {
        pixels.assign(static_cast<std::size_t>(width) * height, wordOf(colour));
    }

    static std::uint32_t wordOf(Rgb colour) {
        return colour.red | colour.green << 8 | colour.blue << 16 | 0xFFu << 24;
    }
};

} // namespace morvane
