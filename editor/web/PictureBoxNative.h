// The backing image of a picture box in the browser: RGBA pixels, one 32-bit word each, in the
// byte order of the page's ImageData, so a refresh hands the words to the page unchanged; and the
// rectangle changed since the last refresh, the only part a refresh hands over.
#pragma once

#include "Geometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace morvane {

struct ChangedRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
};

struct BackingImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ChangedRect changed;

    void fill(Rgb colour) {
        pixels.assign(static_cast<std::size_t>(width) * height, wordOf(colour));
        markChanged(0, 0, width, height);
    }

    void markChanged(int left, int top, int right, int bottom) {
        if (changed.empty()) {
            changed = {left, top, right, bottom};
        } else {
            changed = {std::min(left, changed.left), std::min(top, changed.top),
                       std::max(right, changed.right), std::max(bottom, changed.bottom)};
        }
    }

    // The rectangle changed since the last call, which it resets to empty.
    ChangedRect takeChanged() { return std::exchange(changed, ChangedRect{}); }

    static std::uint32_t wordOf(Rgb colour) {
        return colour.red | colour.green << 8 | colour.blue << 16 | 0xFFu << 24;
    }
};

} // namespace morvane
