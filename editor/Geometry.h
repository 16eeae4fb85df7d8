// Positions, sizes and colours of controls, in pixels of the parent's client area.
#pragma once

#include <cstdint>

namespace morvane {

struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

} // namespace morvane
